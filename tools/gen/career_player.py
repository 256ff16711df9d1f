"""The career player: the steering rig with the running girl who will choose a career (the
footballer's kit and ball or the doctor's coat, both hidden until the meter earns them), the three
stages she grows into on the staircase (a schoolgirl, a teenager, the grown-up wearing the chosen
career), and the effects the level switches on."""

from scenegen import Look, comp, figure, obj, part, ref, refs
from scenegen.figures import BODY_SLIM
from scenegen.rig import dress_vfx, grow_up_puffs, magnet_vfx, runner_parts, steered_player

from gen import _career_items as items

OUTPUT = "templates/career_player.json"

CHARACTER = "character"
KID = "character/RunningKid"
ADULT = "character/Stage3_Adult"
KIT_NAMES = ["FootballKit", "DoctorKit"]  # by prop index


def kits():
    return [items.kit(items.FOOTBALLER, KIT_NAMES[0]), items.kit(items.DOCTOR, KIT_NAMES[1])]


def girl(shirt, pants, hair="#6D4C41", shoes="#FFFFFF", head_extra=(), body_extra=()):
    return Look(shirt=shirt, pants=pants, hair=hair, hair_style="long", shoes=shoes, body_size=BODY_SLIM,
                body_extra=list(body_extra), head_extra=list(head_extra))


def running_kid():
    # First child of the character: the player's animator finds the girl's limbs by name first.
    bow = part("Bow", "Sphere", [0.2, 0.12, 0.1], "#FF4081", [0.16, 0.22, -0.05])
    look = girl("#4FC3F7", "#1E88E5", head_extra=[bow], body_extra=kits())
    return figure("RunningKid", look, scale=0.62, rig="Rig", components=[comp("RotateAroundY", rotationDuration=0.8)])


def stages():
    kid = girl("#FFB74D", "#5C6BC0", body_extra=[
        part("Backpack", "Box", [0.3, 0.34, 0.14], "#8E24AA", [0, 0.05, -0.2])])
    teen = girl("#26A69A", "#37474F", head_extra=[
        part("Headphones", "Cylinder", [0.52, 0.06, 0.52], "#212121", [0, 0.1, 0], rotation=[0, 0, 90])])
    adult = girl("#9575CD", "#263238", hair="#4E342E", shoes="#212121", body_extra=kits())
    ball = items.football("FootballGrowUp", position=(0.3, 0.16, 0.5))
    out = []
    for name, scale, look in (("Stage1_Kid", 0.72, kid), ("Stage2_Teen", 0.88, teen), ("Stage3_Adult", 1.0, adult)):
        f = figure(name, look, active=False, scale=scale, animator="babyraise_Walker")
        if name == "Stage3_Adult":
            f["children"].append(ball)
        out.append(f)
    return out


def effects():
    puffs = grow_up_puffs(["#FFFFFF", "#FFF9C4", "#B3E5FC", "#C8E6C9"])
    return puffs + [
        dress_vfx([0, 1.0, 0], ["#FFD54F", "#FFFFFF", "#80DEEA"]),
        magnet_vfx(2.6)]


def build():
    animator = ref(CHARACTER, "Animator")
    body = lambda who: f"{who}/Rig/Body" if who == KID else f"{who}/Body"  # noqa: E731
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        *runner_parts(CHARACTER, animator, happy_end=0.5, speeds=(5, 5, 5), capsule=(0.6, 0.4, 1.2), swirl=KID,
                      dress_vfx=CHARACTER + "/DressTransVFX", magnet=CHARACTER + "/MagnetVFX",
                      own_animator="career_Kid"),
        comp("CareerInteraction",
             playerProps=refs([f"{body(KID)}/{n}" for n in KIT_NAMES]),
             playerPropsGrowUpKid=refs([f"{body(ADULT)}/{n}" for n in KIT_NAMES]),
             football=ref(CHARACTER + "/Football"), footballGrowUpKid=ref(ADULT + "/FootballGrowUp")),
        comp("StairGrowUpController", NormalRunnerAnimator="career_Kid", RunnerWalksOnAtStart=True,
             StairGrownUps=refs([KID] + [f"{CHARACTER}/{n}" for n in ("Stage1_Kid", "Stage2_Teen", "Stage3_Adult")]),
             GrowUpPuffParticles=refs([f"{CHARACTER}/Puff{i}" for i in range(4)])),
    ], children=[
        running_kid(),
        # Rolled along in front of the child's feet, not swung by her rig.
        items.football("Football", position=(0.2, 0.16, 0.6)),
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        *stages(),
        *effects(),
    ])
    return steered_player(character)
