"""The stage-decor player: the steering rig with a bride in a white gown and veil who runs up the
track decorating the way to her wedding stage. Her animator is the player's with the bool "weep"
of an unhappy ending; the stage's finish controller copies her for the final action."""


from scenegen import Look, comp, obj, part, ref
from scenegen.figures import BODY_SLIM, figure
from scenegen.rig import dress_vfx, magnet_vfx, player_controller, runner_parts, steered_player

OUTPUT_TEMPLATE = "templates/stagedecor_player.json"
OUTPUT_CONTROLLER = "anim/controllers/stagedecor_Bride.json"

CHARACTER = "character"
VISUALS = CHARACTER + "/Visuals"
BRIDE = VISUALS + "/Bride"

GOWN = "#FFFFFF"
SKIN = "#F2C6A0"


def bride_look():
    skirt = [
        part("Skirt", "Cone", [0.95, 0.85, 0.95], GOWN, [0, -0.38, 0], shadow=True),
        part("Hem", "Cylinder", [0.97, 0.04, 0.97], "#F8BBD0", [0, -0.8, 0]),
        part("Waist", "Cylinder", [0.42, 0.05, 0.32], "#F8BBD0", [0, 0.0, 0]),
    ]
    veil = [
        part("Tiara", "Cylinder", [0.3, 0.04, 0.3], "#FFD54F", [0, 0.23, -0.02]),
        part("Gem", "Sphere", [0.07, 0.07, 0.07], "#80DEEA", [0, 0.26, 0.13], unlit=True),
        part("Veil", "Capsule", [0.5, 0.35, 0.16], "#F3F3FF", [0, -0.05, -0.2]),
    ]
    bouquet = obj("Bouquet", position=[-0.31, 0.82, 0.16], children=[
        part("Stems", "Cylinder", [0.08, 0.1, 0.08], "#43A047", [0, -0.05, 0]),
        *[part(f"Rose{i}", "Sphere", [0.12, 0.12, 0.12], c, [x, 0.08, z])
          for i, (x, z, c) in enumerate([(0, 0, "#E91E63"), (0.07, 0.04, "#FFFFFF"), (-0.07, 0.03, "#F48FB1")])]])
    return Look(shirt=GOWN, pants=GOWN, hair="#6D4C41", hair_style="long", shoes="#FFFFFF", skin=SKIN,
                sleeves=SKIN, body_size=BODY_SLIM, body_extra=skirt, head_extra=veil, extra=[bouquet])


def effects():
    return [
        dress_vfx([0, 0.8, 0], ["#FFD54F", "#FFFFFF", "#F48FB1"]),
        magnet_vfx(2.2, inner=1.9),
    ]


def template():
    animator = ref(BRIDE, "Animator")
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        *runner_parts(CHARACTER, animator, happy_end=0.6, speeds=(4.5, 5, 5.5), capsule=(0.9, 0.4, 1.7), swirl=VISUALS,
                      dress_vfx=VISUALS + "/DressTransVFX", magnet=VISUALS + "/MagnetVFX"),
        comp("StageDecorInteraction"),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("Visuals", components=[comp("RotateAroundY")],
            children=[figure("Bride", bride_look(), animator="stagedecor_Bride")] + effects()),
    ])
    return steered_player(character)


def controller():
    """The player's locomotion and actions, plus "weep" (crying) from any state."""
    return player_controller([("weep", "Weep", "Cry")])


def outputs():
    return {OUTPUT_TEMPLATE: template(), OUTPUT_CONTROLLER: controller()}
