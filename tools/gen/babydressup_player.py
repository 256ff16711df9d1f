"""The baby dress-up player: the steering rig with the mom pushing an empty baby walker and, on a
rolling stand at her right, her giant baby in a diaper who holds her hand and wears every item
the pickups can give (all off); the three stages the child grows into on the staircase (a kid, a
teen and a groom, each dressed up), and the effects the level switches on."""

from scenegen import Look, comp, figure, obj, part, ref, refs
from scenegen.figures import BODY_SLIM, SKIN
from scenegen.rig import dress_vfx, grow_up_puffs, magnet_vfx, runner_parts, steered_player

from gen import _babydressup_items as items

OUTPUT = "templates/babydressup_player.json"

CHARACTER = "character"
VISUALS = CHARACTER + "/Visuals"
MOM = VISUALS + "/Mom"
GIANT = VISUALS + "/GiantBaby"
WALKER = VISUALS + "/Walker"
GIANT_AT = [-1.5, 0.16, 0.3]
GIANT_SCALE = 1.3
IN_WALKER_SCALE = 0.42
HEAD_SCALE = 1.3
STAGE_AT = [0, 0, 0.3]


def worn(kind, good):
    return [obj(f"{kind}_{it.key}", active=False, children=items.model(kind, it.key)) for it in items.items(kind, good)]


def worn_both(kind):
    return worn(kind, True) + worn(kind, False)


def mom():
    look = Look(shirt="#EC407A", pants="#5C6BC0", hair="#6D4C41", hair_style="long", shoes="#F06292",
                body_size=BODY_SLIM,
                body_extra=[part("Skirt", "Cone", [0.7, 0.5, 0.62], "#EC407A", [0, -0.36, 0]),
                            part("Belt", "Cylinder", [0.42, 0.03, 0.3], "#FFFFFF", [0, -0.1, 0])],
                head_extra=[part("Bow", "Sphere", [0.16, 0.1, 0.08], "#FFD54F", [0.14, 0.22, -0.05])])
    fig = figure("Mom", look, animator="babyraise_Mom")
    # Where the giant baby's hand holds hers, and what it looks at.
    fig["children"] += [obj("HandMarker", position=[-0.6, 1.0, 0.15]), obj("FaceMarker", position=[0, 1.6, 0.2]),
                        # The giant baby's stand goes with her: the idle copy at "Stop" keeps it.
                        stand()]
    return fig


def giant_baby():
    look = Look(shirt=SKIN, pants=SKIN, skin=SKIN, shoes=SKIN, hair="#E0A96D", hair_style="short",
                body_size=BODY_SLIM,
                body_extra=[part("Diaper", "Sphere", [0.5, 0.3, 0.4], "#FFFFFF", [0, -0.3, 0])] +
                worn_both("Suit") + worn_both("Tie"),
                head_extra=worn_both("Hats") + worn_both("Glasses") + worn_both("Mask") +
                # The face layer of the animator switches between them.
                [part("Frown", "Box", [0.12, 0.025, 0.03], "#8E3B46", [0, -0.1, 0.21]),
                 part("Curl", "Sphere", [0.1, 0.1, 0.1], "#E0A96D", [0, 0.24, 0.1])])
    fig = figure("GiantBaby", look, position=GIANT_AT, scale=GIANT_SCALE, animator="babydressup_Baby", components=[
        comp("MovetoTargetScaleGen", enabled=False, target=ref(WALKER + "/Seat"), AdoptScale=True, AdoptRotation=True,
             timeToLerp=1.0),
        comp("GenericIks", leftHandIK=ref(MOM + "/HandMarker"), HEAD_IK=ref(MOM + "/FaceMarker"),
             positionWeight=1, rotationWeight=0)])
    for child in fig["children"]:
        if child["name"] == "Head":
            child["scale"] = [HEAD_SCALE] * 3
            child["position"] = [0, 1.62, 0]
        if child["name"] == "ArmL":
            child["children"] = child.get("children", []) + worn_both("Watch")
        if child["name"] in ("LegL", "LegR"):
            side = child["name"][-1]
            shoe = child["children"][0]
            shoe["children"] = [obj(f"Shoes_{it.key}{side}", active=False, children=items.model("Shoes", it.key))
                                for good in (True, False) for it in items.items("Shoes", good)]
    return fig


def stand():
    """The rolling stand the giant baby rides on."""
    wheels = [part(f"Wheel{i}", "Cylinder", [0.18, 0.04, 0.18], "#424242", [x, 0.09, z], rotation=[0, 0, 90])
              for i, (x, z) in enumerate([(0.45, 0.4), (-0.45, 0.4), (0.45, -0.4), (-0.45, -0.4)])]
    return obj("GiantStand", position=[GIANT_AT[0], 0, GIANT_AT[2]], children=[
        part("Top", "Cylinder", [1.3, 0.03, 1.3], "#CE93D8", [0, 0.15, 0], shadow=True),
        part("Rim", "Cylinder", [1.36, 0.02, 1.36], "#FFFFFF", [0, 0.12, 0]), *wheels])


def walker():
    """A baby walker: a tray ring on four legs and castors, with a fabric seat; the baby's place
    in it (Seat) and the mover that leads it on at "Stop"."""
    legs = [part(f"Leg{i}", "Cylinder", [0.05, 0.22, 0.05], "#FFFFFF", [x, 0.34, z])
            for i, (x, z) in enumerate([(0.36, 0.36), (-0.36, 0.36), (0.36, -0.36), (-0.36, -0.36)])]
    castors = [part(f"Castor{i}", "Sphere", [0.1, 0.1, 0.1], "#37474F", [x, 0.05, z])
               for i, (x, z) in enumerate([(0.42, 0.42), (-0.42, 0.42), (0.42, -0.42), (-0.42, -0.42)])]
    return obj("Walker", position=[0, 0, 0.95], components=[
        comp("MovetoTargetGeneric", enabled=False, target=ref(CHARACTER + "/WalkerSpot"), timeToLerp=0.8)],
        children=[
            part("Tray", "Cylinder", [1.0, 0.04, 1.0], "#FFCA28", [0, 0.58, 0], shadow=True),
            part("Hole", "Cylinder", [0.5, 0.05, 0.5], "#FFF8E1", [0, 0.585, 0]),
            part("Base", "Cylinder", [1.05, 0.03, 1.05], "#42A5F5", [0, 0.12, 0]),
            part("Rattle", "Sphere", [0.12, 0.12, 0.12], "#EF5350", [0.35, 0.66, 0.2]),
            part("Bead", "Sphere", [0.1, 0.1, 0.1], "#66BB6A", [-0.35, 0.66, 0.2]),
            *legs, *castors,
            obj("Seat", position=[0, 0.05, 0], scale=[IN_WALKER_SCALE] * 3)])


def stages():
    kid = Look(shirt="#212121", pants="#212121", hair="#E0A96D", shoes="#111111",
               body_extra=[part("Shirt", "Box", [0.14, 0.34, 0.02], "#FFFFFF", [0, 0.06, 0.165]),
                           part("BowTie", "Box", [0.16, 0.06, 0.03], "#E53935", [0, 0.25, 0.18])])
    teen = Look(shirt="#1565C0", pants="#0D47A1", hair="#A1887F", shoes="#E53935",
                body_extra=[part("Shirt", "Box", [0.14, 0.34, 0.02], "#E3F2FD", [0, 0.06, 0.165]),
                            part("Tie", "Box", [0.07, 0.3, 0.02], "#FFC107", [0, 0.07, 0.175])],
                head_extra=[part("Shades", "Box", [0.36, 0.07, 0.04], "#111111", [0, 0.04, 0.22])])
    groom = Look(shirt="#FAFAFA", pants="#FAFAFA", hair="#8D6E63", shoes="#111111",
                 body_extra=[part("Vest", "Box", [0.16, 0.34, 0.02], "#FFD54F", [0, 0.06, 0.165]),
                             part("BowTie", "Box", [0.16, 0.06, 0.03], "#212121", [0, 0.25, 0.18]),
                             part("Rose", "Sphere", [0.08, 0.08, 0.05], "#E53935", [0.14, 0.18, 0.17])],
                 head_extra=[part("Brim", "Cylinder", [0.56, 0.02, 0.56], "#212121", [0, 0.2, 0]),
                             part("TopHat", "Cylinder", [0.36, 0.18, 0.36], "#212121", [0, 0.38, 0])])
    return [figure(name, look, active=False, position=STAGE_AT, scale=scale, animator="babyraise_Walker")
            for name, scale, look in (("Stage1_Kid", 0.66, kid), ("Stage2_Teen", 0.86, teen),
                                      ("Stage3_Groom", 1.0, groom))]


def effects():
    puffs = grow_up_puffs(["#FFFFFF", "#FFF9C4", "#F8BBD0", "#B3E5FC"], (0, 1.0, STAGE_AT[2]))
    return puffs + [
        dress_vfx([GIANT_AT[0], 1.2, GIANT_AT[2]], ["#FFD54F", "#FFFFFF", "#F48FB1"]),
        magnet_vfx(2.6)]


def item_fields():
    fields = {}
    for kind, name in items.FIELDS.items():
        for good in (True, False):
            suffix = "Good" if good else "Bad"
            keys = [it.key for it in items.items(kind, good)]
            if kind == "Shoes":
                for side, leg in (("R", "LegR/ShoeR"), ("L", "LegL/ShoeL")):
                    fields[f"Baby_Shoes_{suffix}{side}"] = refs([f"{GIANT}/{leg}/Shoes_{k}{side}" for k in keys])
                continue
            where = items.WORN_ON[kind]
            fields[f"Baby_{name}_{suffix}"] = refs([f"{GIANT}/{where}/{kind}_{k}" for k in keys])
    return fields


def build():
    mom_animator = ref(MOM, "Animator")
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        *runner_parts(CHARACTER, mom_animator, happy_end=0.6, speeds=(4.5, 5, 5.5), capsule=(0.9, 0.4, 1.7),
                      swirl=VISUALS, dress_vfx=VISUALS + "/DressTransVFX", magnet=VISUALS + "/MagnetVFX"),
        comp("BabyDressUpInteraction", LevelViseinitialHealths=[0.3, 0.25, 0.2], Mom=ref(MOM),
             Mom_Animator=mom_animator, IdleMom_Animator="babyraise_IdleMom", Baby_Giant=ref(GIANT),
             Baby_WalkerParent=ref(WALKER), BabyAnimator=ref(GIANT, "Animator"), **item_fields()),
        comp("StairGrowUpController", NormalRunnerAnimator="babyraise_Mom",
             StairGrownUps=refs([WALKER] + [f"{VISUALS}/{n}" for n in ("Stage1_Kid", "Stage2_Teen", "Stage3_Groom")]),
             GrowUpPuffParticles=refs([f"{VISUALS}/Puff{i}" for i in range(4)])),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("WalkerSpot", position=STAGE_AT),
        obj("Visuals", components=[comp("RotateAroundY", rotationDuration=0.8)], children=[
            mom(), walker(), giant_baby(), *stages(), *effects()]),
    ])
    return steered_player(character, max_x=2.3)
