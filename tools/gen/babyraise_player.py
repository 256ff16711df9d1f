"""The baby-raise player: the steering rig with the mom, her five outfits (evil to angel), the
baby and its outfits, the baby car, the two men of the curtain scene, the three grown-up stages
of the child, and the effects the level switches on."""

from scenegen import (Look, comp, figure, heart, obj, part, particle_burst, ref, refs)
from scenegen.figures import BODY_SLIM, SKIN
from scenegen.rig import dress_vfx, grow_up_puffs, magnet_vfx, runner_parts, steered_player

OUTPUT = "templates/babyraise_player.json"

MOODS = ["Evil", "Bad", "Neutral", "Good", "Angel"]
MOOD_TITLES = {"Evil": ("#7B1FA2", "EVIL MOM"), "Bad": ("#F4511E", "BAD MOM"),
               "Neutral": ("#FFC107", "OKAY MOM"), "Good": ("#66BB6A", "GOOD MOM"),
               "Angel": ("#40C4FF", "ANGEL MOM")}
DRESS = {"Evil": "#4A148C", "Bad": "#795548", "Neutral": "#42A5F5", "Good": "#FF7EB6",
         "Angel": "#FFFFFF"}
MOM_HAIR = {"Evil": "#1A1A1A", "Bad": "#FF7043", "Neutral": "#6D4C41", "Good": "#FFCA28",
            "Angel": "#FFE082"}
SUIT = {"Evil": "#616161", "Bad": "#8D6E63", "Neutral": "#81D4FA", "Good": "#FFF176",
        "Angel": "#FFFFFF"}

VISUALS = "character/Visuals"
MOM = VISUALS + "/Mom"
BABY = VISUALS + "/Baby/Rig"


def halo(y):
    return obj("Halo_Angel", active=False, position=[0, y, 0],
               components=[comp("ClipPlayer", clips=["babyraise_Float"])], children=[
                   part("Ring", "Cylinder", [0.42, 0.04, 0.42], "#FFD54F", unlit=True),
                   part("Hole", "Cylinder", [0.3, 0.05, 0.3], "#FFF8E1", unlit=True)])


def pair(name, kind, size, color, x, y, z, *, tilt=None, unlit=None):
    """A left and a right piece mirrored in x (tilt: the left piece's z rotation)."""
    return [part(f"{name}{side}", kind, size, color, [sx * x, y, z], unlit=unlit,
                 rotation=[0, 0, -sx * tilt] if tilt is not None else None)
            for side, sx in (("L", 1), ("R", -1))]


def mom():
    dresses = [obj(f"Dress_{m}", active=False, children=[
        part("Top", "Capsule", [0.5, 0.34, 0.36], DRESS[m], shadow=True),
        part("Skirt", "Cone", [0.78, 0.55, 0.7], DRESS[m], [0, -0.38, 0])]) for m in MOODS]
    wings = obj("SmallWings_Angel", active=False, position=[0, 0.05, -0.2], children=[
        part(f"Wing{side}", "Sphere", [0.45, 0.5, 0.06], "#FFFFFF", [sx * 0.26, 0.05, 0],
             rotation=[0, sx * 25, sx * 20]) for side, sx in (("L", 1), ("R", -1))])
    reward_wings = obj("RewardWings", active=False, position=[0, 0.1, -0.24],
                       components=[comp("ClipPlayer", clips=["babyraise_Flap"])], children=[
        obj(f"Wing{side}", position=[sx * 0.1, 0, 0], children=[
            part("Feathers", "Sphere", [0.9, 0.75, 0.08], "#B3E5FC", [sx * 0.45, 0.1, 0],
                 rotation=[0, 0, sx * 15])]) for side, sx in (("L", 1), ("R", -1))])
    hairs = []
    for m in MOODS:
        crown = part("Crown", "Sphere", [0.5, 0.44, 0.46], MOM_HAIR[m], [0, 0.08, -0.06])
        if m == "Bad":
            back = part("Bun", "Sphere", [0.26, 0.26, 0.26], MOM_HAIR[m], [0, 0.3, -0.12])
        else:
            back = part("Long", "Capsule", [0.46, 0.3, 0.22], MOM_HAIR[m], [0, -0.22, -0.15])
        hairs.append(obj(f"Hair_{m}", active=False, children=[crown, back]))
    look = Look(shirt=SKIN, pants=SKIN, shoes="#F06292", hair_style="none", body_size=BODY_SLIM,
                body_extra=dresses + [
                    obj("Stain_Bad", active=False, children=[
                        part("Spot", "Sphere", [0.16, 0.12, 0.05], "#4E342E", [0.1, 0.05, 0.17])]),
                    wings, reward_wings],
                head_extra=hairs + [
                    obj("Horns_Evil", active=False, children=pair(
                        "Horn", "Cone", [0.1, 0.22, 0.1], "#D50000", 0.14, 0.28, 0.05, tilt=20)),
                    obj("Bow_Good", active=False, children=pair(
                        "Bow", "Sphere", [0.16, 0.12, 0.08], "#E53935", 0.1, 0.26, 0.02) + [
                        part("Knot", "Sphere", [0.07, 0.07, 0.07], "#B71C1C", [0, 0.26, 0.04])]),
                    halo(0.42)],
                extra=[obj("BabyInLap", active=False, position=[0, 1.05, 0.34], children=[
                    part("Blanket", "Capsule", [0.3, 0.28, 0.26], "#90CAF9", rotation=[70, 0, 0]),
                    part("Head", "Sphere", [0.24, 0.24, 0.24], SKIN, [0.02, 0.16, 0.06]),
                    part("Cap", "Sphere", [0.25, 0.16, 0.25], "#90CAF9", [0.02, 0.24, 0.04])])])
    return figure("Mom", look, animator="babyraise_Mom")


def baby():
    look = Look(shirt=SKIN, pants=SKIN, hair="#C8A27A", body_size=BODY_SLIM,
                body_extra=[obj(f"Suit_{m}", active=False, children=[
                    part("Onesie", "Capsule", [0.5, 0.36, 0.36], SUIT[m], shadow=True)])
                    for m in MOODS],
                head_extra=[
                    obj("Horns_Evil", active=False, children=pair(
                        "Horn", "Cone", [0.1, 0.18, 0.1], "#D50000", 0.13, 0.26, 0.05)),
                    obj("Tears_Bad", active=False, children=pair(
                        "Tear", "Sphere", [0.06, 0.1, 0.05], "#29B6F6", 0.1, -0.04, 0.21, unlit=True)),
                    obj("Cap_Good", active=False, children=[
                        part("Cap", "Sphere", [0.5, 0.26, 0.5], "#FF7043", [0, 0.14, 0]),
                        part("Brim", "Box", [0.3, 0.04, 0.2], "#FF7043", [0, 0.08, 0.24])]),
                    halo(0.4)])
    return figure("Baby", look, active=False, position=[0.85, 0, 0.1], scale=0.5, rig="Rig",
                  animator="babyraise_Baby", components=[
                      comp("MovetoTargetGeneric", enabled=False, target=ref(VISUALS + "/BabySpot"),
                           timeToLerp=0.8)])


def baby_in_car():
    wheels = [part(f"Wheel{n}", "Cylinder", [0.24, 0.06, 0.24], "#424242", [x, -0.3, z],
                   rotation=[0, 0, 90])
              for n, x, z in (("FL", 0.3, 0.3), ("FR", -0.3, 0.3), ("BL", 0.3, -0.3), ("BR", -0.3, -0.3))]
    return obj("BabyInCar", active=False, position=[0.95, 0, 0.25], children=[
        obj("BabyCarModel", position=[0, 0.55, 0], children=[obj("Stroller", children=[
            part("Basket", "Sphere", [0.75, 0.5, 0.9], "#FF80AB", [0, 0.05, 0], shadow=True),
            part("Hood", "Sphere", [0.72, 0.55, 0.5], "#F06292", [0, 0.22, -0.22]),
            *wheels,
            part("Handle", "Cylinder", [0.05, 0.5, 0.05], "#9E9E9E", [0, 0.35, -0.5], rotation=[-30, 0, 0])])]),
        obj("SeatedBaby", position=[0, 0.75, 0.05], children=[
            part("Head", "Sphere", [0.28, 0.28, 0.28], SKIN, [0, 0.12, 0]),
            *pair("Eye", "Sphere", [0.05, 0.05, 0.03], "#2B2B2B", 0.05, 0.14, 0.13),
            part("Bonnet", "Sphere", [0.31, 0.2, 0.31], "#FFF59D", [0, 0.2, -0.02])])])


def men():
    good = Look(shirt="#2D6CDF", pants="#1F3B73", hair="#3A2A1A", body_extra=[
        part("Tie", "Box", [0.06, 0.3, 0.02], "#E74C3C", [0, 0.05, 0.16])])
    bad = Look(shirt="#222222", pants="#4A4A4A", hair="#111111", head_extra=[
        part("Cap", "Cylinder", [0.5, 0.12, 0.5], "#C0392B", [0, 0.2, 0]),
        part("Brim", "Box", [0.3, 0.04, 0.25], "#C0392B", [0, 0.16, 0.25])])
    return [figure(name, look, active=False, position=[-0.95, 0, 0.1], scale=1.0,
                   animator="babyraise_Walker") for name, look in (("MaleGood", good), ("MaleBad", bad))]


def love_hearts():
    return particle_burst("LoveHearts", [0, 5.6, 0.6], count=18, speed=2.0, lifetime=1.4, gravity=0.6,
                          size=0.22, colors=["#FF4081", "#F50057", "#FF80AB"], loop=True, children=[
        heart("Big", 0.66, "#FF1744", [0, 0, 0], clip="babyraise_Float"),
        heart("Small1", 0.36, "#FF80AB", [1.1, -0.4, 0], clip="Pulse"),
        heart("Small2", 0.36, "#FF80AB", [-1.1, -0.3, 0], clip="Pulse")])


def stages():
    kid = Look(shirt="#FFB74D", pants="#5C6BC0", hair="#6D4C41", hair_style="long",
               body_extra=[part("Backpack", "Box", [0.36, 0.42, 0.2], "#E53935", [0, 0.05, -0.24])],
               head_extra=pair("Tail", "Sphere", [0.16, 0.24, 0.16], "#6D4C41", 0.26, 0.0, -0.05))
    teen = Look(shirt="#26A69A", pants="#1565C0", hair="#8D6E63", hair_style="long",
                head_extra=[part("Headband", "Box", [0.5, 0.06, 0.5], "#EC407A", [0, 0.18, 0])])
    adult = Look(shirt="#283593", pants="#283593", hair="#5D4037", hair_style="long",
                 body_extra=[part("Gown", "Cone", [0.8, 0.6, 0.7], "#283593", [0, -0.4, 0])],
                 head_extra=[part("CapBoard", "Box", [0.55, 0.05, 0.55], "#212121", [0, 0.3, 0]),
                             part("CapTop", "Cylinder", [0.36, 0.1, 0.36], "#212121", [0, 0.24, 0]),
                             part("Tassel", "Cylinder", [0.03, 0.2, 0.03], "#FFD54F", [0.22, 0.2, 0.1])])
    return [figure(name, look, active=False, scale=scale, animator="babyraise_Walker")
            for name, scale, look in (("Stage1_Kid", 0.66, kid), ("Stage2_Teen", 0.86, teen),
                                      ("Stage3_Adult", 1.0, adult))]


def effects():
    puffs = grow_up_puffs(["#FFFFFF", "#E1F5FE", "#FFF9C4", "#F8BBD0"])
    return puffs + [
        dress_vfx([0, 1.0, 0], ["#FFD54F", "#FFFFFF", "#80DEEA"]),
        magnet_vfx(2.6, inner=2.3)]


def baby_raise_interaction():
    getups = {
        "Evil": ([MOM + "/Body/Dress_Evil", MOM + "/Head/Hair_Evil", MOM + "/Head/Horns_Evil"],
                 [BABY + "/Body/Suit_Evil", BABY + "/Head/Horns_Evil"]),
        "Bad": ([MOM + "/Body/Dress_Bad", MOM + "/Head/Hair_Bad", MOM + "/Body/Stain_Bad"],
                [BABY + "/Body/Suit_Bad", BABY + "/Head/Tears_Bad"]),
        "Neutral": ([MOM + "/Body/Dress_Neutral", MOM + "/Head/Hair_Neutral"],
                    [BABY + "/Body/Suit_Neutral"]),
        "Good": ([MOM + "/Body/Dress_Good", MOM + "/Head/Hair_Good", MOM + "/Head/Bow_Good"],
                 [BABY + "/Body/Suit_Good", BABY + "/Head/Cap_Good"]),
        "Angel": ([MOM + "/Body/Dress_Angel", MOM + "/Head/Hair_Angel", MOM + "/Head/Halo_Angel",
                   MOM + "/Body/SmallWings_Angel"],
                  [BABY + "/Body/Suit_Angel", BABY + "/Head/Halo_Angel"]),
    }
    fields = dict(
        StairGrownUps=refs([VISUALS + "/" + n for n in ("Baby", "Stage1_Kid", "Stage2_Teen", "Stage3_Adult")]),
        GrowUpPuffParticles=refs([f"{VISUALS}/Puff{i}" for i in range(4)]),
        LevelViseinitialHealths=[0.5, 0.45, 0.4],
        Mom=ref(MOM), Mom_Animator=ref(MOM, "Animator"), IdleMom_Animator="babyraise_IdleMom",
        BabyCarModel=ref(VISUALS + "/BabyInCar/BabyCarModel"),
        MaleGood=ref(VISUALS + "/MaleGood"), MaleGood_Animator=ref(VISUALS + "/MaleGood", "Animator"),
        MaleBad=ref(VISUALS + "/MaleBad"), MaleBad_Animator=ref(VISUALS + "/MaleBad", "Animator"),
        LoveHearts=ref(VISUALS + "/LoveHearts"), Baby=ref(VISUALS + "/Baby"),
        BabyInLap=ref(MOM + "/BabyInLap"), BabyInCar=ref(VISUALS + "/BabyInCar"),
        BabyAnimator=ref(VISUALS + "/Baby", "Animator"))
    for m in MOODS:
        mom_items, baby_items = getups[m]
        fields[f"{m}_GetupItems"] = refs(mom_items)
        fields[f"{m}_Baby_GetupItems"] = refs(baby_items)
        fields[f"{m}_fillColor"], fields[f"{m}_Title"] = MOOD_TITLES[m]
    return comp("BabyRaiseInteraction", **fields)


def build():
    mom_animator = ref(MOM, "Animator")
    character = obj("Character", id="character", tag="Player", components=[
        *runner_parts("character", mom_animator, happy_end=0.6, speeds=(4.5, 5, 5.5), capsule=(0.9, 0.4, 1.7),
                      swirl=VISUALS, dress_vfx=VISUALS + "/DressTransVFX", magnet=VISUALS + "/MagnetVFX",
                      wings=[MOM + "/Body/RewardWings"]),
        baby_raise_interaction(),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("Visuals", components=[comp("RotateAroundY", rotationDuration=0.8)], children=[
            mom(), baby(), obj("BabySpot", position=[0, 0, 0]), baby_in_car(), *men(), love_hearts(),
            *stages(), *effects()]),
    ])
    return steered_player(character)
