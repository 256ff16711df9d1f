"""The naughty-baby player: the steering rig with the walking baby (cap on backwards, a pacifier),
the baby on its bike, where snatched toys are held, the chasing baby who wants them back, the
three stages the baby grows into on the staircase (a kid with a slingshot, a teen skater, a grown
man), and the effects the level switches on."""

from scenegen import Look, comp, figure, label, obj, part, ref, refs
from scenegen.figures import BODY_SLIM, SKIN
from scenegen.rig import dress_vfx, grow_up_puffs, magnet_vfx, runner_parts, steered_player

OUTPUT = "templates/naughtybaby_player.json"

CHARACTER = "character"
BABY = "character/WalkingBaby"


def baby_look(onesie, cap):
    return Look(shirt=onesie, pants="#FFFFFF", hair="#E0A96D", body_size=BODY_SLIM, shoes="#FFFFFF",
                body_extra=[part("Diaper", "Sphere", [0.5, 0.3, 0.4], "#FFFFFF", [0, -0.3, 0]),
                            part("Stripe", "Cylinder", [0.47, 0.06, 0.33], "#FFFFFF", [0, 0.05, 0])],
                head_extra=[part("Cap", "Sphere", [0.5, 0.26, 0.5], cap, [0, 0.14, 0]),
                            part("Brim", "Box", [0.3, 0.04, 0.22], cap, [0, 0.08, -0.26]),
                            part("Pacifier", "Cylinder", [0.12, 0.03, 0.12], "#4FC3F7", [0, -0.1, 0.23],
                                 rotation=[90, 0, 0])])


def walking_baby():
    # First child of the character: the player's animator finds the baby's limbs by name first.
    return figure("WalkingBaby", baby_look("#FFB300", "#E53935"), scale=0.55, rig="Rig",
                  components=[comp("RotateAroundY", rotationDuration=0.8)])


def baby_on_bike():
    wheel = lambda name, z: part(name, "Cylinder", [0.62, 0.08, 0.62], "#263238", [0, 0.31, z],  # noqa: E731
                                 rotation=[0, 0, 90], children=[
                                     part("Hub", "Cylinder", [0.3, 1.2, 0.3], "#B0BEC5")])
    bike = obj("Bike", children=[
        wheel("FrontWheel", 0.55), wheel("BackWheel", -0.5),
        part("Frame", "Box", [0.12, 0.12, 1.1], "#E53935", [0, 0.55, 0.02], rotation=[-8, 0, 0], shadow=True),
        part("Fork", "Cylinder", [0.07, 0.35, 0.07], "#B0BEC5", [0, 0.55, 0.55]),
        part("Handlebar", "Cylinder", [0.06, 0.5, 0.06], "#B0BEC5", [0, 0.78, 0.5], rotation=[0, 0, 90]),
        part("GripL", "Cylinder", [0.09, 0.1, 0.09], "#212121", [0.26, 0.78, 0.5], rotation=[0, 0, 90]),
        part("GripR", "Cylinder", [0.09, 0.1, 0.09], "#212121", [-0.26, 0.78, 0.5], rotation=[0, 0, 90]),
        part("Seat", "Box", [0.22, 0.07, 0.3], "#212121", [0, 0.68, -0.22]),
        part("Basket", "Box", [0.36, 0.2, 0.22], "#FFF176", [0, 0.72, 0.72]),
        part("Flag", "Cone", [0.05, 0.5, 0.05], "#FF4081", [0, 1.1, -0.5]),
    ])
    rider = obj("Rider", position=[0, 0.62, -0.15], scale=[0.55, 0.55, 0.55], children=[
        part("Body", "Capsule", list(BODY_SLIM), "#FFB300", [0, 0.5, 0], shadow=True),
        part("Head", "Sphere", [0.46, 0.46, 0.46], SKIN, [0, 1.05, 0.05], children=[
            part("EyeL", "Sphere", [0.07, 0.08, 0.05], "#2B2B2B", [0.09, 0.03, 0.205]),
            part("EyeR", "Sphere", [0.07, 0.08, 0.05], "#2B2B2B", [-0.09, 0.03, 0.205]),
            part("Grin", "Sphere", [0.16, 0.05, 0.05], "#B23A48", [0, -0.1, 0.2]),
            part("Helmet", "Sphere", [0.52, 0.34, 0.52], "#1E88E5", [0, 0.12, 0]),
            part("Goggles", "Box", [0.36, 0.08, 0.05], "#FFEB3B", [0, 0.1, 0.22])]),
        part("ArmL", "Capsule", [0.12, 0.3, 0.12], SKIN, [0.25, 0.7, 0.3], rotation=[-70, 0, 0]),
        part("ArmR", "Capsule", [0.12, 0.3, 0.12], SKIN, [-0.25, 0.7, 0.3], rotation=[-70, 0, 0]),
        part("LegL", "Capsule", [0.14, 0.28, 0.14], "#FFFFFF", [0.15, 0.2, 0.2], rotation=[-80, 0, 0]),
        part("LegR", "Capsule", [0.14, 0.28, 0.14], "#FFFFFF", [-0.15, 0.2, 0.2], rotation=[-80, 0, 0]),
    ])
    return obj("BabyOnBike", active=False, components=[comp("RotateAroundY", rotationDuration=1.0)],
               children=[bike, rider, label("Sign", "VROOM!", [0, 2.0, 0], color="#FFEB3B", height=0.45)])


def chase_baby():
    look = Look(shirt="#8E24AA", pants="#FFFFFF", hair="#5D4037", body_size=BODY_SLIM,
                head_extra=[part("BrowL", "Box", [0.12, 0.03, 0.03], "#2B2B2B", [0.09, 0.1, 0.22], rotation=[0, 0, -20]),
                            part("BrowR", "Box", [0.12, 0.03, 0.03], "#2B2B2B", [-0.09, 0.1, 0.22], rotation=[0, 0, 20]),
                            part("Bow", "Sphere", [0.18, 0.12, 0.1], "#F06292", [0.14, 0.24, 0])])
    return obj("ChaseBaby", active=False, position=[1.0, 0, -1.9], children=[
        figure("Runner", look, scale=0.5, components=[comp("ClipPlayer", clips=["Walk"], speed=1.6)]),
        label("Shout", "GIVE IT BACK!", [0, 1.45, 0], color="#FF5252", height=0.4)])


def stages():
    kid = Look(shirt="#FB8C00", pants="#3949AB", hair="#E0A96D",
               head_extra=[part("Cap", "Sphere", [0.5, 0.26, 0.5], "#E53935", [0, 0.14, 0]),
                           part("Brim", "Box", [0.3, 0.04, 0.22], "#E53935", [0, 0.08, -0.26])],
               extra=[part("Slingshot", "Cylinder", [0.05, 0.3, 0.05], "#6D4C41", [0.42, 0.75, 0.12])])
    teen = Look(shirt="#212121", pants="#1565C0", hair="#E0A96D",
                body_extra=[part("Skull", "Sphere", [0.14, 0.14, 0.04], "#FFFFFF", [0, 0.08, 0.17])],
                head_extra=[part("Beanie", "Sphere", [0.5, 0.3, 0.5], "#43A047", [0, 0.14, 0])],
                extra=[part("Skateboard", "Box", [0.25, 0.05, 0.8], "#FF7043", [-0.45, 0.9, 0], rotation=[0, 0, 80])])
    man = Look(shirt="#3E2723", pants="#263238", hair="#8D6E63",
               body_extra=[part("Shirt", "Box", [0.12, 0.36, 0.02], "#EF5350", [0, 0.05, 0.165])],
               head_extra=[part("Shades", "Box", [0.36, 0.07, 0.04], "#111111", [0, 0.04, 0.22])])
    return [figure(name, look, active=False, scale=scale, animator="babyraise_Walker")
            for name, scale, look in (("Stage1_Kid", 0.66, kid), ("Stage2_Teen", 0.86, teen),
                                      ("Stage3_Adult", 1.0, man))]


def effects():
    puffs = grow_up_puffs(["#FFFFFF", "#FFF9C4", "#FFCCBC", "#B3E5FC"])
    return puffs + [
        dress_vfx([0, 1.0, 0], ["#FFD54F", "#FFFFFF", "#80DEEA"]),
        magnet_vfx(2.6)]


def build():
    animator = ref(CHARACTER, "Animator")
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        *runner_parts(CHARACTER, animator, happy_end=0.6, speeds=(5, 5, 5), capsule=(0.6, 0.4, 1.2), swirl=BABY,
                      dress_vfx=CHARACTER + "/DressTransVFX", magnet=CHARACTER + "/MagnetVFX",
                      own_animator="naughtybaby_Baby"),
        comp("NaughtyBabyInteraction", toySpawnPoint=ref(CHARACTER + "/ToySpawnPoint"),
             chaseBaby=ref(CHARACTER + "/ChaseBaby"), WalkingBaby=ref(BABY),
             BabyOnBike=ref(CHARACTER + "/BabyOnBike"),
             BabyBikeSwirl=ref(CHARACTER + "/BabyOnBike", "RotateAroundY")),
        comp("StairGrowUpController", NormalRunnerAnimator="naughtybaby_BabyStairs", BabyAnimator=animator,
             ChildUsesPlayerAnimator=True,
             StairGrownUps=refs([BABY] + [f"{CHARACTER}/{n}" for n in ("Stage1_Kid", "Stage2_Teen", "Stage3_Adult")]),
             GrowUpPuffParticles=refs([f"{CHARACTER}/Puff{i}" for i in range(4)])),
    ], children=[
        walking_baby(),
        baby_on_bike(),
        obj("ToySpawnPoint", position=[0, 0.45, 0.3]),
        chase_baby(),
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        *stages(),
        *effects(),
    ])
    return steered_player(character)
