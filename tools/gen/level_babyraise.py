"""The baby-raise level: a pink road through a meadow with trees, flowers, toy blocks and balloon
arches, the mom's three variants of choices (food, men, activities), the finish and the
staircase finale."""

from scenegen import comp, instance, obj, override, ref
from scenegen.shapes import label, part
from scenegen.track import (balloon_arch, cash_bundle, cash_line, choice_pair, environment, finish, flowers, ground,
                            level_basics, level_progress, milestones, place, road, staircase, staircase_links, trees,
                            variant)

OUTPUT = "scenes/level_babyraise.json"

TREE_COLORS = ["#4CAF50", "#43A047", "#66BB6A", "#F48FB1", "#81C784"]
FLOWER_COLORS = ["#FF5252", "#FFEB3B", "#E040FB", "#FFFFFF", "#40C4FF", "#FF9100"]
BLOCK_COLORS = ["#FF7043", "#29B6F6", "#9CCC65", "#FFCA28", "#AB47BC", "#EC407A"]
FINISH_Z = 190.0
PAIR_X = 1.2   # the sides' centres; their triggers meet near the centre line, one side is taken
STAIRS_Z = 199.0

# Scenery placed once by a seeded scatter; kept as data so the scene stays as it was designed.
# (x, z, crown colour index) of each tree, left and right of the road
TREES = [
    (-9.119, -19.397, 0), (7.862, -17.856, 1),
    (-10.414, -7.361, 2), (7.687, -9.265, 0),
    (-8.703, 0.204, 0), (11.634, -1.505, 2),
    (-10.653, 9.332, 0), (10.386, 8.587, 2),
    (-7.733, 19.434, 1), (9.596, 18.163, 3),
    (-9.042, 28.265, 2), (8.015, 27.285, 2),
    (-9.362, 36.191, 0), (10.322, 36.476, 4),
    (-10.902, 44.71, 1), (9.828, 46.694, 1),
    (-8.999, 55.178, 2), (7.909, 53.201, 4),
    (-11.876, 63.918, 1), (10.545, 61.293, 3),
    (-9.591, 73.029, 2), (12.166, 71.687, 0),
    (-11.323, 81.292, 1), (9.201, 80.401, 4),
    (-10.399, 89.825, 0), (12.223, 89.896, 0),
    (-7.803, 99.806, 3), (12.465, 100.288, 1),
    (-11.083, 109.548, 1), (7.613, 107.847, 2),
    (-10.555, 116.975, 2), (11.341, 115.517, 2),
    (-9.489, 127.667, 4), (7.903, 125.797, 3),
    (-8.889, 133.548, 4), (11.82, 134.114, 4),
    (-12.432, 144.731, 4), (12.289, 142.604, 2),
    (-8.256, 153.634, 0), (9.925, 153.356, 1),
    (-8.91, 160.583, 3), (9.346, 162.265, 2),
    (-10.952, 171.062, 3), (10.775, 171.959, 4),
    (-11.998, 181.12, 3), (9.462, 179.596, 0),
    (-12.762, 188.602, 2), (14.403, 187.44, 0),
    (-12.406, 196.605, 1), (12.832, 196.281, 4),
    (-13.39, 206.009, 1), (13.952, 205.461, 4),
    (-12.576, 215.247, 1), (14.768, 215.914, 3),
    (-14.113, 226.804, 2), (15.033, 226.657, 1),
    (-12.393, 235.453, 1), (13.423, 235.633, 2),
    (-10.163, 244.116, 1), (10.682, 243.453, 2),
]
# (x, z) of each flower
FLOWERS = [
    (-7.121, 184.583), (6.89, 36.685), (-6.112, 68.891), (4.401, -13.016), (-5.278, 44.794),
    (6.724, 219.129), (-5.865, 214.255), (7.758, 218.75), (-5.576, 35.116), (5.094, 29.177),
    (-5.015, 136.017), (7.451, 190.109), (-5.978, 143.245), (7.099, 1.195), (-6.612, 207.444),
    (7.038, 167.535), (-5.973, 24.63), (7.062, 63.129), (-7.103, 222.914), (5.685, 80.347),
    (-7.614, 161.2), (4.895, 11.76), (-4.829, 206.213), (7.123, 16.544), (-7.193, 225.076),
    (6.6, 67.602), (-6.22, 12.746), (4.35, 222.723), (-6.574, 111.645), (7.568, 88.452),
    (-7.351, 186.539), (5.039, 42.959), (-5.325, 40.135), (6.353, 44.841), (-5.767, 12.768),
    (7.485, 68.446), (-5.904, 125.837), (7.465, 85.157), (-7.512, 105.412), (6.161, 110.877),
    (-4.365, 90.031), (4.941, -19.017), (-7.097, 23.087), (5.957, 161.298), (-6.248, 61.496),
    (6.114, 118.86), (-7.045, 6.527), (6.261, 42.124), (-5.269, 173.065), (6.077, 120.432),
    (-6.96, 208.122), (5.851, 133.132), (-6.069, 108.04), (6.725, 93.086), (-6.166, 99.509),
    (7.595, 154.804), (-7.368, 215.545), (5.209, 119.878), (-7.601, 190.0), (4.78, 10.405),
    (-5.847, -1.863), (5.142, -1.72), (-6.643, 175.984), (7.44, 18.612), (-6.806, 145.064),
    (4.8, 200.708), (-7.686, 34.897), (7.634, 79.564), (-6.005, 227.468), (7.214, 20.367),
    (-5.81, 108.901), (5.487, 28.936), (-5.415, 160.538), (4.368, 118.513), (-5.842, -15.48),
    (5.46, 135.982), (-6.093, -3.927), (7.748, 177.091), (-7.701, 6.195), (5.229, -10.103),
    (-7.026, 47.612), (4.753, 85.564), (-7.49, 184.745), (5.205, 17.342), (-7.517, 122.649),
    (6.751, 2.366), (-4.501, 152.051), (5.789, -1.896), (-7.584, 138.61), (7.106, 0.936),
]

# The choices: look templates of the good and the bad side and their signs.
FOOD = dict(kind="Food", good_label="HEALTHY", bad_label="JUNK")
ACTIVITY = dict(kind="Activity", good_label="PLAY", bad_label="SCREEN")
MALE = dict(kind="MaleModel", good_label="GOOD GUY", bad_label="BAD BOY")
FOODS = [("babyraise_look_apple", "babyraise_look_candy"), ("babyraise_look_broccoli", "babyraise_look_burger"),
         ("babyraise_look_milk", "babyraise_look_soda")]
ACTIVITIES = [("babyraise_look_book", "babyraise_look_phone"), ("babyraise_look_ball", "babyraise_look_tv"),
              ("babyraise_look_teddy", "babyraise_look_gamepad")]
MEN = [("babyraise_look_man_good", "babyraise_look_man_bad")]


def pair(name, z, topic, looks, item, delta, good_side):
    """A baby-raise choice pair; `good_side` -1 puts the good choice on the left."""
    good, bad = looks[item]
    return choice_pair(name, z, kind_field="babyRaisePickUpType", good=good, bad=bad, delta=delta, item=item,
                       good_x=PAIR_X * good_side, **topic)


def food(name, z, item, delta, side):
    return pair(name, z, FOOD, FOODS, item, delta, side)


def activity(name, z, item, delta, side):
    return pair(name, z, ACTIVITY, ACTIVITIES, item, delta, side)


def male(name, z, delta, side):
    return pair(name, z, MALE, MEN, 0, delta, side)


def weed(x, z):
    return place("interaction_weed", x, z)


def trash(x, z):
    return place("interaction_trash", x, z)


def curtain(z):
    return place("babyraise_curtain_scene", 0, z, name="CurtainScene")


def offers(z, baby_car_x):
    """The baby car (rewarded) on one side, wings on the other."""
    return [place("babyraise_baby_car_offer", baby_car_x, z, name="BabyCar1"),
            place("interaction_wings_offer", -baby_car_x, z, name="Wings1")]


def single_pick(x, z):
    return place("babyraise_single_pick", x, z, name="SinglePick1")


def magnet(x, z, bundle_z):
    """The magnet offer and, a few steps ahead, the cash bundle it pulls in: the game waits behind
    the offer's rewarded ad, so the magnet is on when the runner reaches the bundle."""
    return [place("interaction_magnet_offer", x, z, name="Magnet1"), cash_bundle(0.0, bundle_z, name="CashBundle1")]


def variant_items(items):
    """A variant's pickups and the distance bar's driver, which measures from the variant's start."""
    return [*items, level_progress("finish/FinishLine", player_id="player/Character")]


def variants():
    v0 = [
        *cash_line(1.6, 80.0, 5),
        food("Food1", 90.0, 0, 0.15, -1),
        weed(1.8, 102.0), *cash_line(-1.6, 100.0, 5),
        male("Male1", 112.0, 0.1, 1),
        curtain(120.0),
        activity("Activity1", 132.0, 0, 0.15, 1),
        *offers(144.0, -1.6),
        food("Food2", 156.0, 1, 0.15, -1),
        trash(1.6, 166.0), *cash_line(-1.6, 164.0, 5),
        single_pick(0.0, 174.0),
        *magnet(-1.6, 182.0, 186.5), *cash_line(1.6, 180.0, 4),
        *milestones([100, 130, 160]),
    ]
    v1 = [
        *cash_line(-1.6, 43.0, 5),
        activity("Activity1", 53.0, 1, 0.15, -1),
        weed(1.8, 63.0), weed(-1.8, 63.0),
        food("Food1", 73.0, 2, 0.15, 1),
        *cash_line(0.0, 79.0, 3),
        male("Male1", 89.0, 0.1, -1),
        curtain(97.0),
        activity("Activity2", 109.0, 2, 0.2, 1),
        weed(0.0, 119.0), *cash_line(1.8, 117.0, 5), *cash_line(-1.8, 117.0, 5),
        *offers(129.0, 1.6),
        food("Food2", 141.0, 0, 0.2, -1),
        trash(-1.6, 151.0), weed(1.8, 151.0),
        activity("Activity3", 161.0, 0, 0.2, -1),
        single_pick(0.0, 171.0),
        *magnet(1.6, 179.0, 183.0), *cash_line(-1.6, 177.0, 4),
        weed(0.0, 185.0),
        *milestones([65, 95, 125, 155], flag="#3BCEAC"),
    ]
    v2 = [
        *cash_line(0.0, 8.0, 5),
        food("Food1", 16.0, 1, 0.2, 1),
        weed(0.0, 26.0), weed(1.9, 26.0),
        activity("Activity1", 36.0, 2, 0.2, -1),
        trash(1.6, 46.0), *cash_line(-1.6, 44.0, 5),
        food("Food2", 56.0, 2, 0.2, -1),
        weed(-1.8, 66.0), weed(0.6, 66.0),
        male("Male1", 76.0, 0.1, 1),
        curtain(84.0),
        activity("Activity2", 96.0, 1, 0.25, 1),
        trash(0.0, 106.0), *cash_line(1.8, 104.0, 5), *cash_line(-1.8, 104.0, 5),
        *offers(116.0, -1.6),
        food("Food3", 128.0, 0, 0.25, 1),
        weed(-1.8, 138.0), weed(1.8, 138.0),
        trash(0.0, 146.0),
        activity("Activity3", 156.0, 0, 0.25, -1),
        single_pick(-1.2, 166.0), weed(1.5, 166.0),
        *magnet(1.6, 174.0, 178.5), *cash_line(-1.6, 172.0, 4),
        weed(0.0, 182.0),
        *milestones([30, 60, 90, 120, 150, 180], flag="#B28DFF"),
    ]
    return [variant(0, 70.0, variant_items(v0)), variant(1, 35.0, variant_items(v1)),
            variant(2, 0.0, variant_items(v2))]


def toy_blocks():
    blocks = []
    for i in range(9):
        side = -1 if i % 2 == 0 else 1
        blocks.append(obj(f"ToyBlock{i}", position=[5.6 * side, 0, 5 + 22 * i], children=[
            part("Cube", "Box", [1.3, 1.3, 1.3], BLOCK_COLORS[i % 6], [0, 0.65, 0], rotation=[0, 15 * side, 0],
                 shadow=True),
            label("Letter", "ABCDEF"[i % 6], [0, 1.55, 0], height=0.9)]))
    return obj("ToyBlocks", children=blocks)


def track():
    return obj("Track", id="track", children=[
        ground(100, 420),
        part("Meadow", "Plane", [90, 1, 90], "#8FD672", [0, -0.52, 100]),
        *road(-26.0, 196.0, color="#F6B8D1", dash_color="#FFE3EE", dash_from=-20),
        part("Plaza", "Box", [22, 0.5, 60], "#FFF3E0", [0, -0.24, 216.0]),
        part("PlazaPath", "Box", [6, 0.52, 10], "#FFCCBC", [0, -0.23, 194.0]),
        trees(TREES, TREE_COLORS),
        flowers(FLOWERS, FLOWER_COLORS),
        toy_blocks(),
        obj("BalloonArches", children=[b for a, z in enumerate((178.0, 196.0))
                                       for b in balloon_arch(f"Balloon{a}", z, ["#FF5252", "#FFFFFF", "#40C4FF"])]),
    ])


def player():
    return instance("babyraise_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={"BabyRaiseInteraction": {
            **staircase_links(),
            "LevelViseinitialHealths": [0.5, 0.45, 0.4]}})}))


def build():
    hud = override(children={"HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})
    objects = [
        *level_basics("BabyRaise", "Raise the Baby", 3, hud_overrides=hud),
        *environment("#4FB3F6", "#D7F0FF"),
        instance("movement_camera", id="mainCamera"),
        track(),
        player(),
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z, FINISH_Z + 2.5),
        staircase("babyraise_staircase", STAIRS_Z),
        *variants(),
    ]
    return {"scene": "Level_BabyRaise", "objects": objects}
