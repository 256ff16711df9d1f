"""The cash-stack player: the steering rig with a young banker in shirt, tie and braces who
carries the stack of banknotes in front of him (empty and hidden at the start; its height is the
amount), and the effects of gains, big gains, losses and loose bills."""

from scenegen import Look, comp, obj, part, ref, refs
from scenegen.figures import figure
from scenegen.rig import magnet_vfx, runner_parts, steered_player

OUTPUT = "templates/cashstack_player.json"

CHARACTER = "character"
VISUALS = CHARACTER + "/Visuals"
RUNNER = VISUALS + "/Runner"
# One unit of amount is one banknote this thick; the stack's y-scale is the amount.
NOTE = [0.7, 0.045, 0.4]
SHORT_EFFECTS = 4
GREENS = ["#2E7D32", "#66BB6A", "#A5D6A7", "#FFD54F"]


def runner():
    look = Look(shirt="#FAFAFA", pants="#263238", hair="#4E342E", shoes="#3E2723",
                body_extra=[part("Tie", "Box", [0.1, 0.42, 0.03], "#C62828", [0, 0.05, 0.17]),
                            part("BraceL", "Box", [0.05, 0.62, 0.03], "#1565C0", [0.11, 0.0, 0.165]),
                            part("BraceR", "Box", [0.05, 0.62, 0.03], "#1565C0", [-0.11, 0.0, 0.165])],
                head_extra=[part("Visor", "Box", [0.36, 0.04, 0.2], "#2E7D32", [0, 0.16, 0.18], rotation=[-12, 0, 0]),
                            part("Band", "Cylinder", [0.48, 0.04, 0.48], "#2E7D32", [0, 0.13, 0])])
    return figure("Runner", look, animator="cashstack_Runner", rig="Rig")


def stack():
    """The stack: its own mesh has the banknotes' top and bottom in materials[0] and their edges,
    tiled per note, in materials[1]."""
    return obj("CashStack", active=False, position=[0, 1.0, 0.5], components=[
        comp("MeshRenderer", mesh="Box", size=NOTE, offset=[0, NOTE[1] / 2, 0], castShadow=True, materials=[
            {"color": "#FFFFFF", "texture": "cashstack_note_face"},
            {"color": "#FFFFFF", "texture": "cashstack_note_edges", "textureScale": [1, 1]}])])


def burst(name, position, *, count, speed, colors, life=0.9, size=0.12, gravity=-4.0):
    # Switched off again after its burst, so the next gain plays it anew.
    return obj(name, active=False, position=position, components=[
        comp("ParticleBurst", count=count, speed=speed, lifetime=life, gravity=gravity, particleSize=size,
             colors=colors),
        comp("DisableMeAfter", lifeTime=life)])


def effects():
    return [
        burst("CashVfxSmall", [0, 1.3, 0.5], count=26, speed=3.0, colors=GREENS),
        burst("CashVfxBig", [0, 1.8, 0.5], count=60, speed=5.0, size=0.16, colors=["#FFD54F", "#FFF59D", "#66BB6A"]),
        burst("CashVfxDrop", [0, 1.3, 0.5], count=30, speed=2.5, gravity=-8.0, colors=["#E53935", "#EF9A9A", "#2E7D32"]),
        *[burst(f"CashVfxShort{i}", [0, 1.2, 0.5], count=10, speed=2.0, life=0.6, size=0.09, colors=GREENS)
          for i in range(SHORT_EFFECTS)],
    ]


def interaction():
    return comp("CashStackInteraction", character=ref(VISUALS), cashStackObj=ref(VISUALS + "/CashStack"),
                cashVfxSmall=ref(VISUALS + "/CashVfxSmall"), cashVfxBig=ref(VISUALS + "/CashVfxBig"),
                cashVfxDrop=ref(VISUALS + "/CashVfxDrop"),
                cashVfxShort=refs([f"{VISUALS}/CashVfxShort{i}" for i in range(SHORT_EFFECTS)]),
                cashStackWinAmount=20)


def build():
    animator = ref(RUNNER, "Animator")
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        # Before the level's controller: it hides the bills and reports the finish first.
        *runner_parts(CHARACTER, animator, happy_end=0.5, speeds=(5, 5.5, 6), capsule=(0.9, 0.35, 1.8), swirl=VISUALS,
                      dress_vfx=VISUALS + "/CashVfxSmall", magnet=VISUALS + "/MagnetVFX", cash=5),
        interaction(),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("Visuals", components=[comp("RotateAroundY")], children=[
            runner(), stack(), *effects(),
            magnet_vfx(2.2, color="#66BB6A")]),
    ])
    return steered_player(character)
