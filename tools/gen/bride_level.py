"""The bride make-over level (scene 1): a wedding road lined with cakes, gifts and bells under
flower arches. The bride, in old sweats and messy hair, runs through pairs of choices (a good and a
bad look of one item, each labelled), around mud puddles that spoil everything she wears, over the
finish line and up the aisle to the wedding stage, where the groom waits. The three variants share
the finish and start farther back, with more choices and more mud each."""

import random

from scenegen import comp, figure, instance, Look, obj, override, part, ref
from scenegen.shapes import label
from scenegen.track import (balloon_arch, cash_line, environment, finish, ground, item_pair, item_pickup, level_basics,
                            level_progress, numbered, place, road, variant)

from scenegen.rides import balloons, ride_offers

from gen import _bride_items as items

OUTPUT = "scenes/level_bride.json"

FINISH_Z = 150.0
STAGE_AT = FINISH_Z + 8.0
ROAD_START, ROAD_END = -12.0, FINISH_Z + 30
SIDE = 1.4  # x of a pair's halves

# Each variant: (start z, choices [(z, kind, good key, bad key, good side)], mud [(z, x)], cash [(z, x, n)]).
# The good side is -1 (left) or +1 (right).
VARIANTS = [
    (70.0,
     [(80, "Dress", "Gown", "Rags", -1), (92, "Hair", "Bun", "Punk", -1), (104, "Bouquet", "Roses", "Weeds", 1),
      (116, "Perfume", "Rose", "Stink", 1), (128, "Ring", "Diamond", "Plastic", -1), (140, "Shower", "Sparkle", "Mud", -1)],
     [(86, 1.4), (110, -1.4)],
     [(97, 0.0, 3), (122, 0.0, 3)]),
    (36.0,
     [(46, "Dress", "Lace", "Sweats", 1), (57, "Hair", "Curls", "Messy", 1),
      (68, "FlowerHeadBand", "Roses", "Weeds", -1), (79, "Necklace", "Pearls", "Garlic", -1),
      (90, "Bouquet", "Lilies", "Onions", 1), (101, "Perfume", "Vanilla", "Fishy", 1),
      (112, "Ring", "Gold", "Onion", -1), (124, "Shower", "Sparkle", "Mud", -1),
      (136, "Necklace", "Diamond", "Chain", 1)],
     [(51.5, -1.4), (73.5, 1.4), (95.5, -1.4), (118, 1.4)],
     [(61, 0.0, 3), (84, 0.0, 3), (106, 0.0, 3), (129, 0.0, 3)]),
    (0.0,
     [(10, "Hair", "Bun", "Messy", -1), (21, "Dress", "Gown", "Sweats", -1), (32, "FlowerHeadBand", "Daisies", "Sticks", 1),
      (43, "Necklace", "Pearls", "Chain", 1), (54, "Bouquet", "Roses", "Onions", -1), (65, "Perfume", "Rose", "Fishy", -1),
      (76, "Dress", "Lace", "Rags", 1), (87, "Ring", "Diamond", "Plastic", 1), (98, "Hair", "Curls", "Punk", -1),
      (109, "FlowerHeadBand", "Roses", "Weeds", -1), (120, "Shower", "Sparkle", "Mud", 1),
      (131, "Bouquet", "Lilies", "Weeds", 1), (142, "Necklace", "Diamond", "Garlic", -1)],
     [(15.5, 1.4), (37.5, -1.4), (59.5, 1.4), (81.5, -1.4), (103.5, 1.4), (125.5, -1.4), (136.5, 0.0)],
     [(4, 0.0, 3), (26, 0.0, 3), (48, 0.0, 3), (70, 0.0, 3), (92, 0.0, 3), (114, 0.0, 3)]),
]

# The rides of a variant, each in a gap between two pairs: (kind, z of the offer, its side: on the
# good side of the pair just before, where a runner doing well comes by).
RIDES = {2: [("escalator", 22.0, -1), ("rocket", 66.0, -1)]}


# [SECTION] Choices

def half(kind, key, positive):
    """One half of a pair: its PickUp fields and its sign."""
    it = items.item(kind, key, positive)
    iid = 0 if kind == "Shower" else items.item_id(kind, key, positive)
    return item_pickup("BrideMakeOver", "brideMakeOverPickUpType", kind, iid, items.look_name(kind, key), it.value,
                       positive), it.label


def interactables(picks, mud, cash, rides=()):
    out = ride_offers(rides, SIDE)
    out += [item_pair(name, z, half(kind, good, True), half(kind, bad, False), good_side=side, side_x=SIDE,
                      sign_height=0.42)
            for name, (z, kind, good, bad, side) in numbered(picks, lambda p: p[1])]
    out += [place("bride_dirt", x, z, name=f"Mud{n}") for n, (z, x) in enumerate(mud, 1)]
    for z, x, n in cash:
        out += cash_line(x, z, n)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Scenery

def prop(name, kind, pos, rng):
    if kind == "cake":
        tiers = [part(f"Tier{i}", "Cylinder", [1.3 - 0.35 * i, 0.45, 1.3 - 0.35 * i], "#FFFDE7",
                      [0, 0.25 + 0.45 * i, 0], shadow=i == 0) for i in range(3)]
        icing = [part(f"Icing{i}", "Cylinder", [1.34 - 0.35 * i, 0.06, 1.34 - 0.35 * i], "#F8BBD0",
                      [0, 0.47 + 0.45 * i, 0]) for i in range(3)]
        return obj(name, position=pos, children=tiers + icing + [
            part("Topper", "Sphere", [0.25, 0.25, 0.25], "#E91E63", [0, 1.6, 0])])
    if kind == "gift":
        c = rng.choice(["#CE93D8", "#81D4FA", "#FFCC80", "#F48FB1"])
        return obj(name, position=pos, rotation=[0, rng.uniform(-25, 25), 0], children=[
            part("Box", "Box", [1.0, 0.8, 1.0], c, [0, 0.4, 0], shadow=True),
            part("RibbonA", "Box", [1.04, 0.82, 0.16], "#FFFFFF", [0, 0.4, 0]),
            part("RibbonB", "Box", [0.16, 0.82, 1.04], "#FFFFFF", [0, 0.4, 0]),
            part("BowL", "Sphere", [0.3, 0.2, 0.14], "#FFFFFF", [0.15, 0.9, 0]),
            part("BowR", "Sphere", [0.3, 0.2, 0.14], "#FFFFFF", [-0.15, 0.9, 0])])
    if kind == "bells":
        return obj(name, position=pos, children=[
            part("Pole", "Cylinder", [0.1, 2.6, 0.1], "#FFFFFF", [0, 1.3, 0]),
            part("BellL", "Cone", [0.45, 0.5, 0.45], "#FFD54F", [0.22, 2.5, 0], rotation=[0, 0, 12]),
            part("BellR", "Cone", [0.45, 0.5, 0.45], "#FFD54F", [-0.22, 2.5, 0], rotation=[0, 0, -12]),
            part("Bow", "Sphere", [0.4, 0.2, 0.12], "#F48FB1", [0, 2.85, 0])])
    c = rng.choice(["#FF80AB", "#FFFFFF", "#FFAB91"])
    return obj(name, position=pos, children=[
        part("Pot", "Cylinder", [0.7, 0.6, 0.7], "#FFFFFF", [0, 0.3, 0], shadow=True),
        *[part(f"Bloom{i}", "Sphere", [0.36, 0.36, 0.36], c, [x, 0.85 + y, z])
          for i, (x, y, z) in enumerate([(0, 0.15, 0), (0.22, 0, 0.1), (-0.22, 0, 0.1), (0, 0, -0.22)])],
        part("Leaves", "Sphere", [0.8, 0.3, 0.8], "#66BB6A", [0, 0.7, 0])])


def roadside(rng):
    props = []
    z, n = ROAD_START + 4, 0
    while z < FINISH_Z - 2:
        for sx in (-1, 1):
            kind = rng.choice(["cake", "gift", "bells", "flowers", "gift", "flowers"])
            props.append(prop(f"{kind.capitalize()}{n}", kind,
                              [round(sx * rng.uniform(5.0, 6.4), 2), 0, round(z + rng.uniform(-2, 2), 2)], rng))
            n += 1
        z += 8.0
    arches = []
    for i, az in enumerate(range(int(ROAD_START) + 20, int(FINISH_Z), 34)):
        arches += balloon_arch(f"Arch{i}", float(az), ["#FFFFFF", "#F8BBD0", "#FF80AB"], radius=4.3, rise=4.6,
                               count=13, size=(0.6, 0.6, 0.6))
    return obj("Props", children=props + [obj("Arches", children=arches)])


GUESTS = [Look(shirt="#5C6BC0", pants="#283593", hair="#3E2723"),
          Look(shirt="#EC407A", pants="#EC407A", hair="#FFB300", hair_style="long"),
          Look(shirt="#26A69A", pants="#37474F", hair="#212121"),
          Look(shirt="#AB47BC", pants="#AB47BC", hair="#5D4037", hair_style="long"),
          Look(shirt="#8D6E63", pants="#263238", hair="#9E9E9E")]


def guests():
    """Rows of white chairs and the guests on them beside the stage."""
    out = []
    for row in range(2):
        for side, sx in (("L", 1), ("R", -1)):
            for seat in range(3):
                x, z = sx * (2.8 + 1.0 * seat), STAGE_AT + 1.0 - 1.6 * row
                n = f"{side}{row}{seat}"
                out.append(obj(f"Chair{n}", position=[x, 0, z], children=[
                    part("Seat", "Box", [0.6, 0.08, 0.6], "#FFFFFF", [0, 0.5, 0]),
                    part("Back", "Box", [0.6, 0.7, 0.08], "#FFFFFF", [0, 0.9, -0.3]),
                    part("Sash", "Box", [0.62, 0.16, 0.1], "#F8BBD0", [0, 1.0, -0.32])]))
                if (row + seat) % 2 == 0:
                    out.append(figure(f"Guest{n}", GUESTS[(row * 3 + seat + (sx > 0)) % len(GUESTS)],
                                      position=[x, 0.05, z], rotation=[0, 0, 0], scale=0.9,
                                      animator="interaction_Bystander"))
    return obj("Guests", children=out)


def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    hearts = [part(f"Heart{i}", "Sphere", [0.45, 0.02, 0.45], "#FF80AB", [sx * 2.6, 0.006, ROAD_START + 6 + 12 * i],
                   unlit=True) for i, sx in zip(range(int((FINISH_Z - ROAD_START) // 12)), [1, -1] * 40)]
    return obj("Track", children=[
        ground(mid, length + 80),
        part("Lawn", "Plane", [90, 1, length + 60], "#AED581", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#FCE4EC", kerb="#F8BBD0", dash_color="#FFFFFF", dash_from=ROAD_START + 3),
        obj("Hearts", children=hearts),
    ])


def build():
    rng = random.Random(25)
    player = instance("bride_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={"BrideMakeOverInteraction": {
            "LevelFinishAnim": ref("weddingStage")}})}))
    stage = instance("bridestage_stage", id="weddingStage", position=[0, 0, STAGE_AT], overrides=override(
        components={"BrideMakeOverFinishController": {"MainCamera": ref("mainCamera"),
                                                       "Mom": ref("player/Character/Visuals/Bride"),
                                                       "FreeBalloons": [ref("balloons")]}}))
    return {"scene": "Level_BrideMakeOver", "objects": [
        *level_basics("BrideMakeOver", "Bride Make-Over", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#F3D9F5", "#FFF5FB", fog_end=220, ambient=(0.56, 0.52, 0.58, 1)),
        instance("movement_camera", id="mainCamera"),
        track(),
        roadside(rng),
        guests(),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        stage,
        # Tied at the stage's front corner beside the couple: they fly off or pop at the end.
        balloons("Balloons", [2.9, 0.1, STAGE_AT + 4.6], id="balloons"),
        label("StageSign", "THE WEDDING", [0, 5.8, STAGE_AT + 9.5], color="#AD1457", height=0.9),
        *[variant(i, start, interactables(picks, mud, cash, RIDES.get(i, ())))
          for i, (start, picks, mud, cash) in enumerate(VARIANTS)],
    ]}
