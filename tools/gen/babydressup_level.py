"""The baby dress-up level (scene 10): a boulevard of boutiques on which the mom dresses her giant
baby for a party. Each pair of choices is one kind of item (suit, tie, hat, shoes, glasses, watch,
mask), a smart one and a shabby one, each labelled; the baby wears the last of each kind. At the
finish the baby shrinks into its walker, at the "Stop" line the mom stays behind waving and the
child climbs the staircase and grows up, as far as the meter allows.

Three variants on one road, each starting further back: the short one has one pair of every
kind, the middle one repeats the suit, hat and shoes, the long one has every kind twice (the
second replaces the first) and starts with a lower meter."""

import random

from scenegen import instance, obj, override, part, ref
from scenegen.shapes import label, trigger
from scenegen.track import (cash_line, environment, finish, ground, item_pair, item_pickup, level_basics, level_progress,
                            milestones, numbered, road, staircase, staircase_links, variant)

from gen import _babydressup_items as items

OUTPUT = "scenes/level_babydressup.json"

FINISH_Z = 150.0
STOP_Z = 157.0
STAIRS_Z = 161.0
ROAD_START, ROAD_END = -12.0, 162.0
SIDE = 1.4  # x of a pair's halves
START_METER = [0.3, 0.25, 0.2]

# Each variant: (start z, [(z, kind, good key, bad key, good side)], cash rows [(z, x, n)]). The
# good side is -1 (left) or +1 (right).
VARIANTS = [
    (62.0,
     [(72, "Suit", "Tuxedo", "Pajamas", -1), (82, "Tie", "BowTie", "StainedTie", 1),
      (92, "Hats", "TopHat", "Bucket", -1), (102, "Shoes", "Loafers", "Boots", 1),
      (112, "Glasses", "Shades", "Broken", 1), (122, "Watch", "GoldWatch", "ToyWatch", -1),
      (134, "Mask", "Hero", "Monster", 1)],
     [(76, 1.4, 4), (106, -1.4, 4), (127, -1.4, 4)]),
    (32.0,
     [(42, "Suit", "BlueSuit", "Rags", 1), (52, "Hats", "Fedora", "Pot", -1), (62, "Tie", "SilkTie", "Rope", -1),
      (72, "Shoes", "Sneakers", "FlipFlops", 1), (82, "Mask", "Masquerade", "PaperBag", -1),
      (92, "Glasses", "GoldRims", "Googly", 1), (102, "Suit", "Tuxedo", "Pajamas", -1),
      (112, "Watch", "SmartWatch", "Rusty", 1), (122, "Hats", "TopHat", "Bucket", 1),
      (134, "Shoes", "Loafers", "Boots", -1)],
     [(46, -1.4, 4), (66, 1.4, 4), (96, -1.4, 4), (116, -1.4, 4)]),
    (0.0,
     [(10, "Suit", "Tuxedo", "Rags", -1), (19, "Tie", "BowTie", "Rope", 1), (28, "Hats", "Fedora", "Bucket", 1),
      (37, "Shoes", "Sneakers", "Boots", -1), (46, "Glasses", "Shades", "Googly", -1),
      (55, "Watch", "GoldWatch", "Rusty", 1), (64, "Mask", "Masquerade", "Monster", 1),
      (73, "Suit", "BlueSuit", "Pajamas", 1), (82, "Tie", "SilkTie", "StainedTie", -1),
      (91, "Hats", "TopHat", "Pot", -1), (100, "Shoes", "Loafers", "FlipFlops", 1),
      (109, "Mask", "Hero", "PaperBag", -1), (118, "Glasses", "GoldRims", "Broken", 1),
      (134, "Watch", "SmartWatch", "ToyWatch", -1)],
     [(5, 0.0, 4), (41, 1.4, 3), (68, -1.4, 3), (95, 1.4, 3), (122, -1.4, 3)]),
]


# [SECTION] Choices

def half(kind, key, good):
    """One half of a pair: its PickUp fields (its kind, good or bad, its single look) and its sign."""
    it = items.item(kind, good, key)
    return item_pickup("BabyDressUp", "babyDressUpPickUpType", kind, items.item_id(kind, good, key),
                       items.look_name(kind, good, key), it.value, good), it.label


def interactables(picks, cash):
    # The halves narrower than the template's: running down the middle takes neither.
    out = [item_pair(name, z, half(kind, good, True), half(kind, bad, False), good_side=side, side_x=SIDE,
                     sign_height=0.38, half_components={"BoxCollider": {"size": [1.8, 1.8, 0.6]}})
           for name, (z, kind, good, bad, side) in numbered(picks, lambda p: p[1])]
    for z, x, n in cash:
        out += cash_line(x, z, n)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Scenery

def boutique(name, x, z, sx, rng):
    """A shop front facing the road: a coloured box with an awning, a window and a sign."""
    wall, awning = rng.choice([("#FFF3E0", "#EF5350"), ("#E8EAF6", "#5C6BC0"), ("#FCE4EC", "#EC407A"),
                               ("#E0F2F1", "#26A69A"), ("#FFFDE7", "#FFB300")])
    sign = rng.choice(["SUITS", "HATS", "SHOES", "TIES", "BABY", "STYLE", "BOUTIQUE", "KIDS"])
    face = -90 * sx
    return obj(name, position=[x, 0, z], rotation=[0, face, 0], children=[
        part("Shop", "Box", [5.0, 4.0, 3.0], wall, [0, 2.0, -1.5], shadow=True),
        part("Window", "Box", [3.4, 1.6, 0.05], "#B3E5FC", [0, 1.4, 0.02]),
        part("Door", "Box", [0.9, 2.0, 0.05], "#6D4C41", [1.9, 1.0, 0.02]),
        part("Awning", "Box", [5.2, 0.12, 1.0], awning, [0, 2.6, 0.4], rotation=[-20, 0, 0]),
        *[part(f"Stripe{i}", "Box", [0.5, 0.13, 1.0], "#FFFFFF", [-2.1 + 1.05 * i, 2.61, 0.41], rotation=[-20, 0, 0])
          for i in range(5)],
        # Above the roof, where no wall hides part of it from the road.
        label("Sign", sign, [0, 4.5, -1.5], color=awning, height=0.6),
        # A mannequin in the window.
        part("Dummy", "Capsule", [0.3, 0.35, 0.2], "#FFFFFF", [-0.8, 1.2, -0.4]),
        part("DummyHead", "Sphere", [0.26, 0.26, 0.26], "#FFFFFF", [-0.8, 1.75, -0.4])])


def street(rng):
    shops = []
    z, n = ROAD_START + 4, 0
    while z < FINISH_Z + 10:
        for sx in (-1, 1):
            shops.append(boutique(f"Shop{n}", sx * 7.2, z + rng.uniform(-0.5, 0.5), sx, rng))
            n += 1
        z += 6.5
    lamps = [obj(f"Lamp{i}", position=[(-1 if i % 2 == 0 else 1) * 4.3, 0, ROAD_START + 8 + 11 * i], children=[
        part("Post", "Cylinder", [0.1, 1.4, 0.1], "#37474F", [0, 1.4, 0]),
        part("Bulb", "Sphere", [0.35, 0.35, 0.35], "#FFF59D", [0, 2.9, 0], unlit=True)])
        for i in range(int((FINISH_Z - ROAD_START) // 11))]
    return [obj("Shops", children=shops), obj("Lamps", children=lamps)]


def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    carpet = part("RedCarpet", "Box", [2.2, 0.02, STOP_Z - FINISH_Z + 6], "#C62828",
                  [0, 0.012, (FINISH_Z + STOP_Z) / 2 + 1])
    return obj("Track", children=[
        ground(mid + 20, length + 120),
        part("Pavement", "Plane", [40, 1, length + 40], "#CFD8DC", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#F5E6CC", kerb="#FFFFFF", dash_color="#FFFFFF", dash_from=ROAD_START + 3),
        carpet,
        *milestones(list(range(20, 150, 20)), flag="#EC407A"),
    ])


def stop_line():
    """Where the mom stays behind: a "Stop" trigger across the road, with a sign."""
    return obj("StopLine", id="stopLine", position=[0, 0, STOP_Z], children=[
        trigger("Stop", [8, 2, 1], [0, 1, 0], "Stop"),
        part("Line", "Box", [7.0, 0.02, 0.3], "#FFFFFF", [0, 0.02, 0], unlit=True),
        label("Sign", "BYE MOM!", [2.6, 2.4, 0], color="#EC407A", height=0.5)])


def build():
    rng = random.Random(10)
    player = instance("babydressup_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={
            "BabyDressUpInteraction": {"LevelViseinitialHealths": START_METER},
            "StairGrowUpController": staircase_links()})}))
    objects = [
        *level_basics("BabyDressUp", "Dress Up Baby", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#90CAF9", "#FFF8E1", fog_end=240, ambient=(0.55, 0.53, 0.58, 1)),
        instance("movement_camera", id="mainCamera"),
        track(),
        *street(rng),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        stop_line(),
        staircase("babyraise_staircase", STAIRS_Z),
    ]
    objects += [variant(i, start, interactables(picks, cash)) for i, (start, picks, cash) in enumerate(VARIANTS)]
    return {"scene": "Level_BabyDressUp", "objects": objects}
