"""The baby make-over player: the steering rig with a toddler who starts out sad in a dirty
diaper and no hair, and carries every dress, hair style, hat and toy the pickups can give (all
off), the tears of a failed run, the change puff, the wings of the wings reward and the magnet."""

from scenegen import Look, comp, obj, part, particle_burst, ref, refs
from scenegen.rides import ride_controllers
from scenegen.figures import BODY_SLIM, figure
from scenegen.rig import dress_vfx, magnet_vfx, runner_parts, steered_player

from gen import _babymakeover_items as items

OUTPUT = "templates/babymakeover_player.json"

VISUALS = "character/Visuals"
BABY = VISUALS + "/Baby"
BODY = BABY + "/Body"
HEAD = BABY + "/Head"
HAND = BABY + "/ArmR/HandR"
START_DIAPER = items.item_id("Diaper", "Dirty")
HEAD_SCALE = 1.35


def worn(prefix, kind, build):
    return [obj(f"{prefix}_{it.key}", active=False, children=build(it.key)) for it in items.KINDS[kind]]


def baby():
    diaper = obj("Diaper", position=[0, -0.2, 0], children=items.diaper(items.DIAPERS[START_DIAPER].color))
    # The diaper's renderer is its own (the pickups swap its material); its trim stays.
    diaper["components"] = diaper["children"][0]["components"]
    diaper["children"] = diaper["children"][1:]
    tears = [particle_burst(f"Tears{side}", [sx * 0.1, 0.0, 0.2], count=10, speed=1.2, lifetime=0.8,
                            gravity=-3.0, size=0.06, colors=["#4FC3F7", "#B3E5FC"], loop=True)
             for side, sx in (("L", 1), ("R", -1))]
    look = Look(shirt=items.SKIN, pants=items.SKIN, skin=items.SKIN, shoes=items.SKIN, hair_style="none",
                body_size=BODY_SLIM,
                body_extra=[diaper] + worn("Dress", "Dress", items.dress) + [
                    obj("RewardWings", active=False, position=[0, 0.1, -0.2],
                        components=[comp("ClipPlayer", clips=["babyraise_Flap"])],
                        children=items.wings("Angel")[:2])],
                head_extra=[obj(f"Hair_{it.key}", active=False, children=items.hair(it.key, it.color))
                            for it in items.HAIRS] + worn("Hat", "Hat", items.hat) + tears +
                # The animator's face layer switches between them.
                [part("Frown", "Box", [0.12, 0.025, 0.03], "#8E3B46", [0, -0.1, 0.21])])
    fig = figure("Baby", look, scale=0.62, animator="babymakeover_Baby")
    for child in fig["children"]:
        if child["name"] == "Head":
            child["scale"] = [HEAD_SCALE] * 3
            child["position"] = [0, 1.62, 0]
            for c in child["children"]:
                if c["name"] == "Smile":
                    c["active"] = False
        if child["name"] == "ArmR":
            hand = child["children"][0]
            hand["children"] = [obj(f"Toy_{it.key}", active=False, position=[0, -0.05, 0.12],
                                    children=items.toy(it.key)) for it in items.TOYS]
    return fig


def effects():
    return [
        # Switched off again after its burst, so the next change plays it anew.
        obj("TransitionFx", active=False, position=[0, 0.7, 0], components=[
            comp("ParticleBurst", count=40, speed=3.0, lifetime=1.0, gravity=-2.0, particleSize=0.12,
                 colors=["#FFFFFF", "#FF80AB", "#FFD54F", "#B388FF"]),
            comp("DisableMeAfter", lifeTime=1.0)]),
        dress_vfx([0, 0.8, 0], ["#FFD54F", "#FFFFFF", "#80DEEA"]),
        magnet_vfx(2.2, inner=1.9),
    ]


def interaction():
    return comp(
        "BabyMakeOverInteration",
        diapers=ref(BODY + "/Diaper"),
        transitionFx=ref(VISUALS + "/TransitionFx"),
        CryParticles=refs([HEAD + "/TearsL", HEAD + "/TearsR"]),
        diapersMats=[{"color": it.color} for it in items.DIAPERS],
        dresses=refs([f"{BODY}/Dress_{it.key}" for it in items.DRESSES]),
        hairs=refs([f"{HEAD}/Hair_{it.key}" for it in items.HAIRS]),
        hats=refs([f"{HEAD}/Hat_{it.key}" for it in items.HATS]),
        toys=refs([f"{HAND}/Toy_{it.key}" for it in items.TOYS]),
        hairColors=[it.color for it in items.HAIR_COLORS])


def build():
    animator = ref(BABY, "Animator")
    character = obj("Character", id="character", tag="Player", components=[
        *runner_parts("character", animator, happy_end=0.5, speeds=(4.5, 5, 5.5), capsule=(0.6, 0.35, 1.2),
                      swirl=VISUALS, dress_vfx=VISUALS + "/DressTransVFX", magnet=VISUALS + "/MagnetVFX",
                      wings=[BODY + "/RewardWings"]),
        interaction(),
        *ride_controllers(VISUALS),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("Visuals", components=[comp("RotateAroundY")], children=[baby()] + effects()),
    ])
    return steered_player(character)
