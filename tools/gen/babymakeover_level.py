"""The baby make-over level (scene 4): a pastel beauty-salon runway. The sad toddler runs through
pairs of make-over choices (a good and a bad look, each labelled), around playpens and block
towers (solid hurdles), over the finish line and on over four multiplier stages, x2 to x5, up to
the show stage. The three variants share the finish and start farther back, with more choices
and more hurdles each."""

import random

from scenegen import comp, instance, obj, override, part, ref
from scenegen.shapes import camera, label
from scenegen.track import (cash_line, environment, finish, ground, item_pair, item_pickup, level_basics,
                            level_progress, multiplier_stages, numbered, place, road, variant)

from scenegen.rides import ride_offers

from gen import _babymakeover_items as items

OUTPUT = "scenes/level_babymakeover.json"

FINISH_Z = 150.0
STAGE_Z = [156.5, 161.0, 165.5, 170.0]
STAGE_COLORS = ["#F48FB1", "#CE93D8", "#9FA8DA", "#FFD54F"]
ROAD_START, ROAD_END = -12.0, 182.0
SIDE = 1.4  # x of a pair's halves

# Each variant: (start z, [(z, kind, good key, bad key, good side), ...], hurdles [(z, x, kind)],
# cash rows [(z, x, n)]). The good side is -1 (left) or +1 (right).
VARIANTS = [
    (62.0,
     [(72, "Diaper", "Clean", "Soggy", -1), (83, "Dress", "Princess", "Rags", 1), (94, "Hair", "Curls", "Messy", -1),
      (106, "Hat", "Crown", "Bucket", 1), (117, "HairSpray", "Pink", "Slime", -1), (128, "Toy", "Teddy", "Sock", 1),
      (139, "AngelWings", "Angel", "Devil", -1)],
     [(100, -1.6, "playpen")],
     [(76, 1.4, 4), (110, -1.4, 4), (132, -1.4, 4)]),
    (32.0,
     [(42, "Diaper", "Stars", "Dirty", 1), (53, "Hair", "Pigtails", "Spikes", -1), (64, "Dress", "Sailor", "TrashBag", -1),
      (76, "HairSpray", "Gold", "Ash", 1), (88, "Hat", "Bonnet", "Cone", -1), (100, "Toy", "Rattle", "Fish", 1),
      (112, "Dress", "Princess", "Rags", 1), (124, "Hat", "Crown", "Bucket", -1),
      (137, "AngelWings", "Angel", "Devil", 1)],
     [(58, 0.0, "blocks"), (82, -1.6, "playpen"), (106, 1.6, "blocks"), (130, 0.0, "playpen")],
     [(47, -1.4, 4), (70, 1.4, 4), (94, 1.4, 4), (118, -1.4, 4)]),
    (0.0,
     [(10, "Diaper", "Clean", "Dirty", -1), (21, "Dress", "Princess", "TrashBag", 1), (32, "Hair", "Curls", "Spikes", 1),
      (43, "HairSpray", "Pink", "Slime", -1), (54, "Hat", "Bonnet", "Bucket", 1), (65, "Toy", "Teddy", "Fish", -1),
      (76, "Dress", "Sailor", "Rags", 1), (87, "Hair", "Pigtails", "Messy", -1), (98, "HairSpray", "Gold", "Ash", 1),
      (109, "Hat", "Crown", "Cone", -1), (120, "Toy", "Rattle", "Sock", 1), (137, "AngelWings", "Angel", "Devil", -1)],
     [(16, 0.0, "blocks"), (27, 1.6, "playpen"), (38, -1.6, "blocks"), (49, 0.0, "playpen"), (60, 1.6, "blocks"),
      (71, -1.6, "playpen"), (82, 0.0, "blocks"), (93, 1.6, "playpen"), (104, -1.6, "blocks"), (115, 0.0, "playpen"),
      (129, 0.0, "blocks")],
     [(5, 0.0, 4), (36, 1.4, 3), (69, -1.4, 3), (102, 1.4, 3), (124, -1.4, 3)]),
]

# The rides of a variant, each in a gap between two pairs: (kind, z of the offer, its side: on the
# good side of the pair just before, where a runner doing well comes by).
RIDES = {2: [("escalator", 22.0, 1), ("rocket", 55.0, 1)]}


# [SECTION] Choices

def half(kind, key, positive):
    """One half of a pair: its PickUp fields (its kind, good or bad, its single look and the item's
    own meter change) and its sign."""
    iid = items.item_id(kind, key)
    it = items.KINDS[kind][iid]
    return item_pickup("BabyMakeOver", "babyMakeOverPickUpType", kind, iid, items.look_name(kind, key), it.value,
                       positive), it.label


def interactables(picks, hurdles, cash, rides=()):
    out = ride_offers(rides, SIDE)
    out += [item_pair(name, z, half(kind, good, True), half(kind, bad, False), good_side=side, side_x=SIDE,
                      sign_height=0.5)
            for name, (z, kind, good, bad, side) in numbered(picks, lambda p: p[1])]
    out += [place(f"babymakeover_hurdle_{kind}", x, z, name=f"Hurdle{n}") for n, (z, x, kind) in enumerate(hurdles, 1)]
    for z, x, n in cash:
        out += cash_line(x, z, n)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Scenery

def salon_props(rng):
    """Vanity tables with mirrors, giant lipsticks, perfume bottles and bows beside the runway."""
    props = []
    z = ROAD_START + 4
    n = 0
    while z < FINISH_Z + 30:
        for sx in (-1, 1):
            x = sx * rng.uniform(5.2, 6.6)
            kind = rng.choice(["vanity", "lipstick", "perfume", "bow", "crib"])
            props.append(prop(f"{kind.capitalize()}{n}", kind, [round(x, 2), 0, round(z + rng.uniform(-2, 2), 2)], sx, rng))
            n += 1
        z += 9.0
    return obj("Props", children=props)


def prop(name, kind, pos, sx, rng):
    face = -90 * sx  # towards the runway
    if kind == "vanity":
        return obj(name, position=pos, rotation=[0, face, 0], children=[
            part("Table", "Box", [1.6, 0.8, 0.7], "#FFFFFF", [0, 0.4, 0], shadow=True),
            part("Mirror", "Sphere", [1.3, 1.6, 0.08], "#B3E5FC", [0, 1.7, -0.2]),
            part("Frame", "Sphere", [1.45, 1.75, 0.06], "#FFD54F", [0, 1.7, -0.24]),
            part("Brush", "Cylinder", [0.08, 0.3, 0.08], "#F06292", [0.5, 0.95, 0.1])])
    if kind == "lipstick":
        c = rng.choice(["#E91E63", "#D81B60", "#FF4081"])
        return obj(name, position=pos, children=[
            part("Case", "Cylinder", [0.6, 1.4, 0.6], "#FFD54F", [0, 0.7, 0], shadow=True),
            part("Stick", "Cylinder", [0.46, 0.9, 0.46], c, [0, 1.85, 0]),
            part("Tip", "Sphere", [0.46, 0.5, 0.46], c, [0, 2.3, 0])])
    if kind == "perfume":
        c = rng.choice(["#CE93D8", "#80DEEA", "#F8BBD0"])
        return obj(name, position=pos, children=[
            part("Bottle", "Box", [0.9, 1.2, 0.6], c, [0, 0.6, 0], shadow=True),
            part("Neck", "Cylinder", [0.24, 0.3, 0.24], "#FFFFFF", [0, 1.35, 0]),
            part("Cap", "Sphere", [0.4, 0.4, 0.4], "#FFD54F", [0, 1.65, 0])])
    if kind == "bow":
        c = rng.choice(["#FF80AB", "#B388FF", "#FF8A80"])
        return obj(name, position=pos, rotation=[0, face, 0], children=[
            part("Pole", "Cylinder", [0.1, 2.2, 0.1], "#FFFFFF", [0, 1.1, 0]),
            part("LoopL", "Sphere", [0.8, 0.5, 0.2], c, [0.4, 2.3, 0], rotation=[0, 0, 20]),
            part("LoopR", "Sphere", [0.8, 0.5, 0.2], c, [-0.4, 2.3, 0], rotation=[0, 0, -20]),
            part("Knot", "Sphere", [0.3, 0.3, 0.3], c, [0, 2.3, 0])])
    c = rng.choice(["#81D4FA", "#F8BBD0", "#FFF59D"])
    return obj(name, position=pos, rotation=[0, face, 0], children=[
        part("Bed", "Box", [1.8, 0.5, 1.0], c, [0, 0.6, 0], shadow=True),
        part("Mattress", "Box", [1.7, 0.12, 0.9], "#FFFFFF", [0, 0.9, 0]),
        *[part(f"Bar{i}", "Cylinder", [0.06, 0.7, 0.06], "#FFFFFF", [-0.8 + 0.4 * i, 1.2, 0.48]) for i in range(5)],
        part("Rail", "Box", [1.8, 0.08, 0.08], "#FFFFFF", [0, 1.55, 0.48])])


def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    hearts = [part(f"Heart{i}", "Sphere", [0.5, 0.02, 0.5], "#FF80AB", [sx * 2.6, 0.006, ROAD_START + 6 + 12 * i],
                   unlit=True) for i, sx in zip(range(int((FINISH_Z - ROAD_START) // 12)), [1, -1] * 40)]
    return obj("Track", children=[
        ground(mid, length + 80),
        part("Lawn", "Plane", [90, 1, 120], "#C5E1A5", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#F3D1E8", kerb="#CE93D8", dash_color="#FFFFFF", dash_from=ROAD_START + 3),
        obj("Hearts", children=hearts),
    ])


def show_stage():
    """The stages after the finish, x2 to x5, and the show stage behind them."""
    # The labels at the front edge: the baby stops past the middle, and the ending's camera looks
    # back at it over the label.
    stages = multiplier_stages(STAGE_Z, STAGE_COLORS)
    back_z = STAGE_Z[-1] + 5
    curtains = [part(f"Curtain{side}{i}", "Cylinder", [0.7, 6, 0.7], "#C2185B", [sx * (3.2 + 0.55 * i), 3, back_z])
                for side, sx in (("L", -1), ("R", 1)) for i in range(3)]
    spots = [obj(f"Spot{side}", position=[sx * 4.5, 0, STAGE_Z[-1]], children=[
        part("Stand", "Cylinder", [0.12, 3.2, 0.12], "#424242", [0, 1.6, 0]),
        part("Lamp", "Cone", [0.5, 0.6, 0.5], "#FFF59D", [0, 3.3, 0], rotation=[0, 0, sx * 50], unlit=True)])
             for side, sx in (("L", -1), ("R", 1))]
    return obj("ShowStage", id="showStage", children=stages + [
        part("Runway", "Box", [7, 0.4, back_z - FINISH_Z], "#FCE4EC", [0, -0.2, (FINISH_Z + back_z) / 2]),
        part("Backdrop", "Box", [9, 6.5, 0.3], "#F8BBD0", [0, 3.25, back_z + 0.5], shadow=True),
        label("Title", "BEAUTY SHOW", [0, 5.4, back_z + 0.2], color="#AD1457", height=0.9),
        *curtains, *spots])


def finish_camera():
    """The camera of the endings: moved to the baby when an ending starts, looking back at it."""
    return obj("FinishCam", id="finishCam", active=False, children=[
        camera("Camera", [0, 1.8, 4.2], [14, 180, 0], 50, depth=2, active=True)])


def build():
    rng = random.Random(46)
    player = instance("babymakeover_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={"BabyMakeOverInteration": {"finishCamera": ref("finishCam")}})}))
    return {"scene": "Level_BabyMakeOver", "objects": [
        *level_basics("BabyMakeOver", "Baby Make-Over", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#F8BBD0", "#FFF1F7", fog_end=220, ambient=(0.55, 0.5, 0.56, 1)),
        instance("movement_camera", id="mainCamera"),
        track(),
        salon_props(rng),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z, FINISH_Z + 2.5),
        show_stage(),
        finish_camera(),
        *[variant(i, start, interactables(picks, hurdles, cash, RIDES.get(i, ())))
          for i, (start, picks, hurdles, cash) in enumerate(VARIANTS)],
    ]}
