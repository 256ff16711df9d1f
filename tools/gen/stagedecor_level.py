"""The stage-decor level (scene 2): a garden road up to the wedding stage. The bride runs through
pairs of choices that decorate the way (rows of chairs, a carpet rolled out ahead, trees, flower
pots, sparklers) or change the whole scene (the sky with its fog and scenery, the weather,
fireworks over the stage). At the finish line the meter is stored and the bride walks up the aisle
to the stage, where the wedding-stage finale plays the happy or the unhappy ending. The three
variants share the finish and start farther back, with more choices each."""

import random

from scenegen import comp, instance, obj, override, part, ref, refs
from scenegen.track import (cash_line, finish, ground, item_pair, item_pickup, level_basics, level_progress, numbered,
                            road, variant)

from gen import _stagedecor_items as items

OUTPUT = "scenes/level_stagedecor.json"

FINISH_Z = 150.0
STAGE_AT = FINISH_Z + 3.0   # the front of the stage template's aisle
ROAD_START, ROAD_END = -12.0, STAGE_AT + 14
SIDE = 1.4
# The stage must be this well decorated at the finish for the wedding to go ahead (the meter
# starts at 0.4; good choices add 0.1, bad ones take 0.2).
THRESHOLD = 0.75

# Where each decoration group sits relative to the pickup that places it (its z is added).
CHAIRS_AHEAD, TREES_AHEAD, FLOWERS_AHEAD, SPARKS_AHEAD = 4.0, 5.0, 3.0, 3.0

G, B = True, False
# Each variant: (start z, pairs [(z, (kind, key) good, (kind, key) bad, good side)], cash rows [(z, x, n)]).
VARIANTS = [
    (70.0,
     [(80, ("Chairs", "White"), ("Chairs", "Crates"), -1),
      (92, ("Rugs", "Red"), ("Rugs", "Mud"), 1),
      (104, ("Trees", "Blossom"), ("Trees", "Dead"), -1),
      (116, ("Skybox", "Sunset"), ("Skybox", "Storm"), 1),
      (128, ("Flowers", "Roses"), ("Flowers", "Weeds"), 1),
      (140, ("Fireworks", "Show"), ("Weather", "Rain"), -1)],
     [(86, 1.4, 3), (110, -1.4, 3), (134, -1.4, 3)]),
    (35.0,
     [(45, ("Skybox", "Night"), ("Skybox", "Storm"), -1),
      (57, ("Chairs", "White"), ("Chairs", "Crates"), 1),
      (69, ("Flowers", "Roses"), ("Flowers", "Weeds"), -1),
      (81, ("Weather", "Snow"), ("Weather", "Rain"), 1),
      (93, ("Trees", "Blossom"), ("Trees", "Dead"), 1),
      (105, ("Rugs", "Red"), ("Rugs", "Mud"), -1),
      (117, ("Sparks", "Gold"), ("Sparks", "Smoke"), 1),
      (129, ("Chairs", "White"), ("Chairs", "Crates"), -1),
      (141, ("Fireworks", "Show"), ("Skybox", "Storm"), 1)],
     [(50, -1.4, 3), (75, 1.4, 3), (99, -1.4, 3), (123, 1.4, 3)]),
    (0.0,
     [(10, ("Rugs", "Red"), ("Rugs", "Mud"), 1),
      (22, ("Chairs", "White"), ("Chairs", "Crates"), -1),
      (34, ("Sparks", "Gold"), ("Sparks", "Smoke"), 1),
      (46, ("Skybox", "Sunset"), ("Skybox", "Storm"), -1),
      (58, ("Trees", "Blossom"), ("Trees", "Dead"), 1),
      (70, ("Weather", "Petals"), ("Weather", "Rain"), -1),
      (82, ("Flowers", "Roses"), ("Flowers", "Weeds"), 1),
      (94, ("Sparks", "Gold"), ("Sparks", "Smoke"), -1),
      (106, ("Rugs", "Red"), ("Rugs", "Mud"), -1),
      (118, ("Skybox", "Night"), ("Skybox", "Storm"), 1),
      (130, ("Weather", "Snow"), ("Weather", "Rain"), -1),
      (141, ("Fireworks", "Show"), ("Flowers", "Weeds"), 1)],
     [(5, 0.0, 4), (28, 1.4, 3), (52, -1.4, 3), (76, 1.4, 3), (100, -1.4, 3), (124, 1.4, 3)]),
]


# [SECTION] Choices

def half(kind, key, positive):
    """One half of a pair: its PickUp fields (its kind, good or bad, its single look) and its sign."""
    iid = items.item_id(kind, key)
    it = items.KINDS[kind][iid]
    return item_pickup("StageDecor", "stageDecorPickUpType", kind, iid, items.look_name(kind, key), it.value,
                       positive), it.label


def interactables(pairs, cash):
    # A pair may offer two kinds; it is named after its good half's.
    out = [item_pair(name, z, half(*good, True), half(*bad, False), good_side=side, side_x=SIDE, sign_height=0.42)
           for name, (z, good, bad, side) in numbered(pairs, lambda p: p[1][0])]
    for z, x, n in cash:
        out += cash_line(x, z, n)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Decorations placed by the pickups

def anchors(prefix, points):
    return [obj(f"{prefix}{i}", position=[x, 0, z]) for i, (x, z) in enumerate(points)]


def paired_rows(xs, zs):
    """Anchor points left and right of the road, a left/right pair after another (rows fill in pairs)."""
    return [(sx * x, z) for z in zs for x in xs for sx in (-1, 1)]


CHAIR_POINTS = paired_rows([5.0, 6.1], [0, 1.6, 3.2, 4.8, 6.4, 8.0])
TREE_POINTS = paired_rows([8.5], [0, 7, 14, 21, 28])
FLOWER_POINTS = paired_rows([4.2], [0, 3, 6, 9, 12, 15, 18])
SPARK_POINTS = paired_rows([4.3], [1.5, 6.5, 11.5])


def decor_group(name, gid, ahead, prefix, points):
    return obj(name, id=gid, active=False, position=[0, 0, ahead], children=anchors(prefix, points))


def decor():
    return obj("Decor", children=[
        decor_group("ChairsMain", "chairsMain", CHAIRS_AHEAD, "Chair", CHAIR_POINTS),
        decor_group("TreesMain", "tressMain", TREES_AHEAD, "Tree", TREE_POINTS),
        decor_group("FlowersMain", "flowerMain", FLOWERS_AHEAD, "Flower", FLOWER_POINTS),
        decor_group("SparksMain", "sparksMain", SPARKS_AHEAD, "Spark", SPARK_POINTS),
        obj("RugAnchor", id="rugAnchor", active=False),
    ])


def templates(kind):
    return [{"template": items.decor_name(kind, it.key)} for it in items.KINDS[kind]]


# [SECTION] Sky, day time, weather, fireworks

def sky_material(i):
    sky, horizon, ambient, *_ = items.SKY_LOOKS[i]
    return {"skyColor": sky, "horizonColor": horizon, "skyGradient": True, "ambientLight": list(ambient)}


def day_time(i, key):
    """The scenery of a sky, carried ahead of the runner: its light and what hangs in the sky."""
    _, _, _, sun, intensity, rotation = items.SKY_LOOKS[i]
    light = obj("Light", rotation=list(rotation), components=[comp("Light", color=sun, intensity=intensity)])
    far = 120
    if key == "Day":
        things = [part("Sun", "Sphere", [9, 9, 9], "#FFF59D", [-30, 48, far], unlit=True),
                  *[part(f"Cloud{i}", "Sphere", [s * 2, s, s], "#FFFFFF", [x, y, far - 10], unlit=True)
                    for i, (x, y, s) in enumerate([(20, 40, 7), (27, 42, 5), (-50, 30, 6), (45, 28, 5)])]]
    elif key == "Sunset":
        things = [part("Sun", "Sphere", [10, 10, 10], "#FF7043", [-14, 6, far], unlit=True),
                  part("Glow", "Sphere", [22, 9, 2], "#FFAB91", [-14, 6, far + 6], unlit=True)]
    elif key == "Storm":
        things = [part(f"Cloud{i}", "Sphere", [s * 2.2, s, s * 1.2], "#546E7A", [x, y, far - 20])
                  for i, (x, y, s) in enumerate([(-30, 34, 9), (-8, 38, 11), (16, 35, 10), (38, 32, 8), (0, 30, 8)])]
        things.append(part("Bolt", "Box", [0.8, 16, 0.8], "#FFF176", [12, 20, far - 22], rotation=[0, 0, 18],
                           unlit=True))
    else:
        rng = random.Random(7)
        things = [part("Moon", "Sphere", [8, 8, 8], "#FFF9C4", [28, 44, far], unlit=True),
                  *[part(f"Star{i}", "Sphere", [0.9, 0.9, 0.9], "#FFFFFF",
                         [round(rng.uniform(-80, 80), 1), round(rng.uniform(18, 70), 1), far + 5], unlit=True)
                    for i in range(40)]]
    return obj(f"DayTime_{key}", active=i == 0, children=[light, *things])


def weather(i, key):
    if key == "Clear":
        return obj("Weather_Clear", active=True)
    fields = {"Petals": dict(kind="Snow", density=500, fallSpeed=2.2, drift=1.4, color="#F8BBD0", particleSize=0.14),
              "Snow": dict(kind="Snow", density=700, fallSpeed=2.0, drift=1.0, color="#FFFFFF", particleSize=0.11),
              "Rain": dict(kind="Rain", density=900, fallSpeed=18.0, color="#B3C7E6", particleSize=0.035)}[key]
    return obj(f"Weather_{key}", active=False, components=[comp("WeatherParticles", **fields)])


def fireworks():
    # Between the last choices and the stage: ahead of the runner, and behind the couple in the
    # ending's view, which looks back down the track.
    return obj("Fireworks", id="fireworks", active=False, position=[0, 0, FINISH_Z - 12],
               components=[comp("Fireworks", interval=0.45, launchArea=[26, 0, 8], burstHeight=14)])


def environment():
    sky = sky_material(0)
    return obj("Environment", id="environment", components=[comp(
        "RenderSettings", skyColor=sky["skyColor"], horizonColor=sky["horizonColor"], skyGradient=True, fog=True,
        fogColor=sky["horizonColor"], fogStart=70, fogEnd=230, ambientLight=sky["ambientLight"])])


def sky():
    return obj("Sky", id="sky", components=[comp("FollowZOnly", target=ref("player"), followSpeed=50,
                                                  Z_FinishThreshold=100000)],
               children=[day_time(i, it.key) for i, it in enumerate(items.SKIES)])


# [SECTION] Scenery

def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    return obj("Track", children=[
        ground(mid, length + 80),
        part("Lawn", "Plane", [90, 1, 120], "#9CCC65", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#F5E6D3", kerb="#FFFFFF", dash_color="#F8BBD0", dash_from=ROAD_START + 3),
    ])


def hedges(rng):
    """Low hedges with a lamp post now and then, far enough out to leave room for the decorations."""
    out, z, n = [], ROAD_START + 3, 0
    while z < ROAD_END:
        for sx in (-1, 1):
            out.append(part(f"Hedge{n}", "Box", [1.2, 0.9, 3.6], rng.choice(["#66BB6A", "#5DAE5F", "#7CB342"]),
                            [sx * 11, 0.45, z], shadow=True))
            if n % 3 == 0:
                out.append(obj(f"Lamp{n}", position=[sx * 10, 0, z], children=[
                    part("Post", "Cylinder", [0.12, 1.6, 0.12], "#ECEFF1", [0, 1.6, 0]),
                    part("Globe", "Sphere", [0.45, 0.45, 0.45], "#FFF8E1", [0, 3.3, 0], unlit=True)]))
            n += 1
        z += 6
    return obj("Hedges", children=out)


def stage():
    return instance("bridestage_stage", id="weddingStage", position=[0, 0, STAGE_AT], overrides=override(
        components={"BrideMakeOverFinishController": {"MainCamera": ref("mainCamera"),
                                                      "Mom": ref("player/Character/Visuals/Bride")}},
        children={"StageTrigger": override(tag="StageStop")}))


def build():
    rng = random.Random(28)
    interaction = {
        "LevelFinishAnim": ref("weddingStage"),
        "platform": ref("weddingStage/Platform/Stage"),
        "fireworks": ref("fireworks"),
        "chairsMain": ref("chairsMain"), "tressMain": ref("tressMain"),
        "flowerMain": ref("flowerMain"), "sparksMain": ref("sparksMain"),
        "chairsPrefab": templates("Chairs"), "tressPrefab": templates("Trees"),
        "flowersPrefab": templates("Flowers"), "sparksPrefab": templates("Sparks"), "rugPrefab": templates("Rugs"),
        "chairsPos": refs([f"chairsMain/Chair{i}" for i in range(len(CHAIR_POINTS))]),
        "treesPos": refs([f"tressMain/Tree{i}" for i in range(len(TREE_POINTS))]),
        "flowersPos": refs([f"flowerMain/Flower{i}" for i in range(len(FLOWER_POINTS))]),
        "sparksPos": refs([f"sparksMain/Spark{i}" for i in range(len(SPARK_POINTS))]),
        "rugsPos": refs(["rugAnchor"]),
        "dayTimeObjects": refs([f"sky/DayTime_{it.key}" for it in items.SKIES]),
        "weathers": refs([f"weather/Weather_{it.key}" for it in items.WEATHERS]),
        "platformMats": items.PLATFORM_MATS,
        "skyboxes": [sky_material(i) for i in range(len(items.SKIES))],
        "fogColors": [look[1] for look in items.SKY_LOOKS],
    }
    player = instance("stagedecor_player", id="player", overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={"StageDecorInteraction": interaction,
                                                     "PlayerController": {"happyEndThreshold": THRESHOLD}})}))
    return {"scene": "Level_StageDecor", "objects": [
        *level_basics("StageDecor", "Decorate the Stage", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        environment(),
        sky(),
        obj("Weather", id="weather", children=[weather(i, it.key) for i, it in enumerate(items.WEATHERS)]),
        instance("movement_camera", id="mainCamera"),
        track(),
        hedges(rng),
        decor(),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        stage(),
        fireworks(),
        *[variant(i, start, interactables(pairs, cash)) for i, (start, pairs, cash) in enumerate(VARIANTS)],
    ]}
