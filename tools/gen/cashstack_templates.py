"""The cash-stack level's own templates: the arithmetic gate (a frame with a big label of its
operation and operand, over a green glass for a gain or a red one for a loss), its two looks,
and the runner's animator with the level's two endings, "Happy" (cheering) and "Sad" (crying)."""


from scenegen import comp, obj, part, ref
from scenegen.rig import player_controller

ENDINGS = [("Happy", "Cheer"), ("Sad", "Cry")]

GAIN = "#27AE60"
LOSS = "#E53935"
# Two gates of a row leave a gap wider than the runner between them: he takes one, never both.
GATE_W, GATE_H = 2.0, 2.6


def look(name, color, symbol_color):
    """A glass pane of the gate's colour with a row of coins along its foot."""
    return obj(name, children=[
        part("Glass", "Box", [GATE_W - 0.2, GATE_H - 0.3, 0.06], color[:7] + "C8", unlit=True),
        part("Rim", "Box", [GATE_W - 0.1, 0.12, 0.1], symbol_color, [0, (GATE_H - 0.3) / 2, 0], unlit=True),
        *[part(f"Coin{i}", "Cylinder", [0.26, 0.03, 0.26], "#FFD54F", [-0.75 + 0.5 * i, -(GATE_H - 0.3) / 2 + 0.2, -0.06],
               rotation=[90, 0, 0]) for i in range(4)],
    ])


def gate():
    """A "ChoicePickup" gate; the level sets its PickUp's kind, objectType and operand."""
    post = lambda name, x: part(name, "Cylinder", [0.2, GATE_H / 2, 0.2], "#FAFAFA", [x, GATE_H / 2, 0],  # noqa: E731
                                shadow=True)
    return obj("CashGate", id="gate", tag="ChoicePickup", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 1.3, 0], size=[GATE_W, GATE_H, 0.4]),
        comp("PickUp", spawnParent=ref("gate/Look"), levelType="CashStack", cashStackPickUpType="Add",
             objectType="Positive"),
        comp("CashPickUpSetter"),
        # The level names the row's other gate: touching one switches the other's trigger off.
        comp("ExclusiveChoice", OtherSides=[]),
    ], children=[
        obj("Look", position=[0, 1.3, 0]),
        # In front of the glass, towards the runner; CashPickUpSetter writes "+10", "x2" ...
        obj("Label", position=[0, 1.45, -0.25], components=[
            comp("Label3D", text="+0", color="#FFFFFF", worldHeight=1.05)]),
        post("PostL", -GATE_W / 2), post("PostR", GATE_W / 2),
        part("Top", "Box", [GATE_W + 0.2, 0.16, 0.24], "#FFD54F", [0, GATE_H + 0.05, 0], shadow=True),
    ])


def runner_controller():
    base = player_controller([(name, name, clip) for name, clip in ENDINGS])
    return base


def outputs():
    return {
        "templates/cashstack_gate.json": gate(),
        "templates/cashstack_look_gain.json": look("Look_gain", GAIN, "#A5D6A7"),
        "templates/cashstack_look_loss.json": look("Look_loss", LOSS, "#EF9A9A"),
        "anim/controllers/cashstack_Runner.json": runner_controller(),
    }
