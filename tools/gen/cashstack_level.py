"""The cash-stack level (scene 8): a street of banks. The banker runs through rows of two
arithmetic gates (green for "+" and "x", red for "-" and "/", the operand in big white figures)
and lines of loose bills, over the finish line and on along the multiplier platforms x2 to x5 up
to the vault, while his stack shrinks. The three variants share the finish and start farther
back, with more rows each."""

import random

from scenegen import instance, obj, override, part, ref
from scenegen.shapes import camera, label
from scenegen.track import (cash_line, environment, finish, ground, level_basics, level_progress, multiplier_stages,
                            place, road, variant)

OUTPUT = "scenes/level_cashstack.json"

FINISH_Z = 150.0
STAGE_Z = [156.5, 161.0, 165.5, 170.0]
STAGE_COLORS = ["#43A047", "#1E88E5", "#8E24AA", "#FFB300"]
ROAD_START, ROAD_END = -12.0, 182.0
SIDE = 1.4  # x of a row's two gates
GOOD = {"+": "Add", "x": "Multiply"}
BAD = {"-": "Subtract", "/": "Divide"}

# Each variant: (start z, rows [(z, left gate, right gate)], bill lines [(z, x, n)]). A gate is
# its label: "+10", "x2", "-5", "/2".
VARIANTS = [
    (60.0,
     [(80, "+10", "-5"), (95, "x2", "/2"), (110, "-10", "+20"), (125, "x3", "-20")],
     [(68, -SIDE, 3), (68, SIDE, 3)]),
    (30.0,
     [(50, "-5", "+10"), (64, "x2", "-5"), (78, "/2", "+15"), (92, "x3", "/3"), (106, "-20", "+5"),
      (120, "/2", "+20"), (134, "+10", "-30")],
     [(38, -SIDE, 3), (38, SIDE, 3), (84, -SIDE, 4), (112, SIDE, 4)]),
    (0.0,
     [(18, "+5", "-5"), (30, "/2", "x2"), (42, "+15", "-10"), (54, "-5", "x3"), (66, "/3", "+20"),
      (78, "+20", "-40"), (90, "-25", "+10"), (102, "/2", "+30"), (114, "+20", "-60"), (126, "-30", "+15"),
      (138, "/4", "+25")],
     [(8, -SIDE, 3), (8, SIDE, 3), (36, -SIDE, 3), (60, SIDE, 4), (84, -SIDE, 4), (108, SIDE, 3), (132, -SIDE, 3)]),
]


# [SECTION] Gates

def gate(name, text, x, z, other=None, id=None):
    sign, n = text[0], int(text[1:])
    good = sign in GOOD
    look = {"itemID": n, "gameObject": {"template": "cashstack_look_gain" if good else "cashstack_look_loss"},
            "progressValue": 0}
    pickup = {"cashStackPickUpType": GOOD.get(sign) or BAD[sign], "objectType": "Positive" if good else "Negative",
              "positiveVariations": [look] if good else [], "negativeVariations": [] if good else [look]}
    components = {"PickUp": pickup}
    if other:
        components["ExclusiveChoice"] = {"OtherSides": [ref(other)]}
    return instance("cashstack_gate", name=name, id=id, position=[x, 0, z], overrides=override(
        components=components, children={"Label": override(components={"Label3D": {"text": text}})}))


def interactables(v, rows, bills):
    out = []
    for i, (z, left, right) in enumerate(rows, 1):
        l, r = f"v{v}row{i}L", f"v{v}row{i}R"
        out += [gate(f"Row{i}L", left, -SIDE, z, other=r, id=l), gate(f"Row{i}R", right, SIDE, z, other=l, id=r)]
    for z, x, n in bills:
        out += cash_line(x, z, n, step=1.4)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Scenery

def bank(name, x, z, rng, sx):
    """A small bank: a stone block with columns, a pediment and a gold "$" over the door."""
    w, d, h = rng.uniform(5, 7), rng.uniform(5, 7), rng.uniform(4.5, 7.5)
    stone = rng.choice(["#ECEFF1", "#E0D7C6", "#D7CCC8", "#CFD8DC"])
    columns = [part(f"Column{i}", "Cylinder", [0.4, 1.6, 0.4], "#FFFFFF", [-sx * (d / 2 + 0.35), 1.6, -w / 2 + 0.8 + i * (w - 1.6) / 3])
               for i in range(4)]
    return obj(name, position=[x, 0, z], children=[
        part("Hall", "Box", [d, h, w], stone, [0, h / 2, 0], shadow=True),
        part("Steps", "Box", [1.2, 0.3, w], "#B0BEC5", [-sx * (d / 2 + 0.6), 0.15, 0]),
        part("Roof", "Box", [d + 1.4, 0.5, w + 0.4], "#90A4AE", [-sx * 0.7, 3.45, 0]),
        *columns,
        part("Door", "Box", [0.1, 2.0, 1.4], "#5D4037", [-sx * (d / 2 + 0.02), 1.0, 0]),
        label("Sign", "$", [-sx * (d / 2 + 0.9), 4.4, 0], color="#FFD54F", height=1.2),
    ])


def props(rng):
    """Banks beside the road, with gold bars and money bags between them."""
    out, n = [], 0
    z = ROAD_START + 6
    while z < FINISH_Z + 10:
        for sx in (-1, 1):
            out.append(bank(f"Bank{n}", sx * rng.uniform(9.5, 11.0), round(z + rng.uniform(-1.5, 1.5), 2), rng, sx))
            n += 1
            kind = rng.choice(["gold", "bag"])
            px, pz = sx * rng.uniform(4.6, 5.6), round(z + 5 + rng.uniform(-1, 1), 2)
            if kind == "gold":
                out.append(obj(f"Gold{n}", position=[px, 0, pz], children=[
                    part(f"Bar{i}", "Box", [0.8, 0.3, 0.4], "#FFC107", [(i % 3 - 1) * 0.85, 0.15 + 0.3 * (i // 3), 0],
                         shadow=True) for i in range(5)]))
            else:
                out.append(obj(f"Bag{n}", position=[px, 0, pz], children=[
                    part("Sack", "Sphere", [1.1, 1.2, 1.1], "#A1887F", [0, 0.6, 0], shadow=True),
                    part("Neck", "Cylinder", [0.4, 0.15, 0.4], "#6D4C41", [0, 1.25, 0]),
                    label("Dollar", "$", [0, 0.7, 0], color="#2E7D32", height=0.7)]))
        z += 12.0
    return obj("Props", children=out)


def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    return obj("Track", children=[
        ground(mid, length + 80),
        part("Pavement", "Plane", [90, 1, 120], "#B0BEC5", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#546E7A", kerb="#CFD8DC", dash_color="#FFD54F", dash_from=ROAD_START + 3),
    ])


def platforms():
    """The multiplier platforms after the finish, x2 to x5, and the vault behind them."""
    stages = multiplier_stages(STAGE_Z, STAGE_COLORS)
    # Far enough back for the success camera in front of the last platform.
    back_z = STAGE_Z[-1] + 9
    vault = obj("Vault", position=[0, 0, back_z + 1], children=[
        part("Wall", "Box", [10, 7, 0.6], "#78909C", [0, 3.5, 0.4], shadow=True),
        part("Door", "Cylinder", [4.2, 0.3, 4.2], "#B0BEC5", [0, 2.6, 0], rotation=[90, 0, 0]),
        part("Ring", "Cylinder", [3.2, 0.34, 3.2], "#90A4AE", [0, 2.6, -0.05], rotation=[90, 0, 0]),
        part("Wheel", "Cylinder", [1.2, 0.5, 1.2], "#FFD54F", [0, 2.6, -0.2], rotation=[90, 0, 0]),
        *[part(f"Spoke{i}", "Box", [1.9, 0.14, 0.14], "#FFD54F", [0, 2.6, -0.3], rotation=[0, 0, 60 * i]) for i in range(3)],
        label("Title", "THE VAULT", [0, 5.9, -0.2], color="#FFD54F", height=0.9)])
    return obj("Platforms", id="platforms", children=stages + [
        part("Runway", "Box", [7.4, 0.4, back_z - FINISH_Z], "#37474F", [0, -0.2, (FINISH_Z + back_z) / 2]),
        vault])


def finish_camera():
    """The success camera: moved to the player on his platform, looking back at him side-on (he
    turns to face the road's side) and at the platforms he ran over."""
    return obj("FinishCam", id="finishCam", active=False, children=[
        camera("Camera", [1.2, 2.6, 6.5], [12, 190, 0], 55, depth=2, active=True)])


def build():
    rng = random.Random(88)
    return {"scene": "Level_CashStack", "objects": [
        *level_basics("CashStack", "Cash Stack", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#81D4FA", "#E1F5FE", fog_end=230, ambient=(0.52, 0.54, 0.58, 1)),
        instance("movement_camera", id="mainCamera"),
        track(),
        props(rng),
        instance("cashstack_player", id="player", position=[0, 0, 0], overrides=override(
            components={"MovetoTargetGeneric": {"target": {"ref": "playerInitPos"}}},
            children={"Character": override(components={"CashStackInteraction": {"finishCamera": {"ref": "finishCam"}}})})),
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z, FINISH_Z + 2.5),
        platforms(),
        finish_camera(),
        *[variant(i, start, interactables(i, rows, bills)) for i, (start, rows, bills) in enumerate(VARIANTS)],
    ]}
