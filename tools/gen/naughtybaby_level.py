"""The naughty-baby level (scene 5): a nursery road on which the baby snatches toys, breaks
through walls with a flip, speeds over ramps, may ride a bike for an advertisement and must keep
off the cactus pots; at the finish a naughty enough baby climbs the staircase and grows up.

Three variants on one road, each starting further back: the short one teaches snatches, a ramp
and a wall; the middle one brings the chasing baby, the boxing gloves and two ramps in a row;
the long one adds the bike offer and more pots and walls."""

from scenegen import Look, camera, comp, figure, instance, label, obj, override, part, ref
from scenegen.track import (cash_line, choice_pair, environment, finish, ground, level_basics,
                            level_progress, place, road, scatter_flowers, flowers, milestones,
                            staircase, staircase_links, variant)

OUTPUT = "scenes/level_naughtybaby.json"

FINISH_Z = 190.0
STAIRS_Z = 199.0
STARTS = [70.0, 35.0, 0.0]

TOY = "interaction_hurdle_toy_snatch"
WALL = "interaction_hurdle_breakable_wall"
GLOVES = "interaction_hurdle_boxing_gloves"
RAMP = "naughtybaby_speed_ramp"
CACTUS = "naughtybaby_cactus"
BIKE = "naughtybaby_bike_offer"

# good look, good label, bad look, bad label, meter change of the good side
CHOICES = {
    "candy": ("babyraise_look_candy", "CANDY", "babyraise_look_broccoli", "VEGGIES", 0.15),
    "paint": ("naughtybaby_look_paint", "PAINT WALLS", "naughtybaby_look_bath", "BATH TIME", 0.2),
    "games": ("babyraise_look_gamepad", "GAMES", "babyraise_look_book", "STORY TIME", 0.15),
    "soda": ("babyraise_look_soda", "SODA", "babyraise_look_milk", "MILK", 0.15),
    "phone": ("babyraise_look_phone", "PHONE", "babyraise_look_apple", "APPLE", 0.2),
}


def choice(key, z, good_x=-1.4):
    good, good_label, bad, bad_label, delta = CHOICES[key]
    pair = choice_pair(f"Choice_{key}", z, kind_field="naughtyBabyPickUpType", kind="AngelWings", good=good,
                       bad=bad, delta=delta, good_label=good_label, bad_label=bad_label, good_x=good_x)
    for side in ("Good", "Bad"):
        pair["overrides"]["children"][side]["components"]["PickUp"]["levelType"] = "NaughtyBaby"
    return pair


def toy(x, z):
    return place(TOY, x, z)


def wall(z):
    return place(WALL, 0, z)


# Each variant as a list of pieces, nearest first.
def variant0():
    return [
        *cash_line(1.6, 76, 4), toy(-1.5, 84), choice("candy", 92), toy(1.5, 100),
        place(RAMP, 0, 108), wall(120), toy(-1.5, 130), choice("paint", 140, good_x=1.4),
        place(CACTUS, 1.6, 150), toy(-1.5, 151), toy(1.5, 160), choice("games", 170),
        *cash_line(-1.6, 178, 4),
    ]


def variant1():
    return [
        toy(-1.5, 44), toy(1.5, 52), choice("soda", 60, good_x=1.4), toy(0, 68), toy(-1.5, 78),
        *cash_line(1.6, 82, 3), toy(1.5, 90),          # the fifth snatch: the chaser comes
        place(GLOVES, 0, 100),                          # and is shaken off
        choice("candy", 110), place(CACTUS, -1.6, 116), place(RAMP, 1.2, 120), place(RAMP, 1.2, 127),
        wall(138), toy(-1.5, 148), place(CACTUS, 1.6, 156), toy(-1.5, 157), choice("paint", 166, good_x=1.4),
        toy(1.5, 174), choice("games", 182),
    ]


def variant2():
    return [
        toy(-1.5, 10), toy(1.5, 18), place(CACTUS, -1.6, 24), toy(1.5, 26), *cash_line(-1.6, 30, 3),
        place(BIKE, 0, 38),                             # three snatches so far; the count stays
        toy(-1.5, 46), toy(1.5, 54),                    # the fifth: the chaser comes back
        place(GLOVES, 0, 62), choice("soda", 70), place(RAMP, -1.2, 78), place(RAMP, -1.2, 85),
        wall(96), place(CACTUS, -1.6, 106), toy(1.5, 108), choice("candy", 116, good_x=1.4), toy(-1.5, 124),
        place(CACTUS, 1.6, 130), toy(-1.5, 131), choice("phone", 138), toy(1.5, 146), toy(-1.5, 154),
        choice("paint", 162, good_x=1.4), wall(172), place(CACTUS, 1.6, 180), choice("games", 184),
    ]


def nursery():
    """The road through a nursery garden: pastel blocks and balls beside it, flags every 20."""
    blocks = []
    colors = ["#EF5350", "#42A5F5", "#FFCA28", "#66BB6A", "#AB47BC"]
    for i, z in enumerate(range(-10, 200, 14)):
        x = -5.5 if i % 2 == 0 else 5.5
        c = colors[i % len(colors)]
        blocks.append(obj(f"Block{i}", position=[x, 0, float(z)], rotation=[0, 20 * (i % 3), 0], children=[
            part("Cube", "Box", [1.2, 1.2, 1.2], c, [0, 0.6, 0], shadow=True),
            part("Letter", "Box", [0.7, 0.7, 0.05], "#FFFFFF", [0, 0.6, 0.61], unlit=True)]))
    balls = [part(f"Ball{i}", "Sphere", [0.9, 0.9, 0.9], colors[(i + 2) % len(colors)],
                  [6.5 if i % 2 == 0 else -6.5, 0.45, float(z)], shadow=True)
             for i, z in enumerate(range(-3, 200, 17))]
    return obj("Track", id="track", children=[
        ground(100, 420),
        part("Lawn", "Plane", [90, 1, 90], "#A5D6A7", [0, -0.52, 100]),
        *road(-26, 196, color="#FFE0B2", kerb="#FFFFFF", dash_color="#FFCC80", dash_from=-20),
        part("Plaza", "Box", [22, 0.5, 60], "#FFF3E0", [0, -0.24, 216.0]),
        obj("Blocks", children=blocks), obj("Balls", children=balls),
        flowers(scatter_flowers(5, 80, -10, 196), ["#F48FB1", "#FFF59D", "#CE93D8", "#FFFFFF"]),
        *milestones(list(range(20, 190, 20)), flag="#FF8A65"),
    ])


def fail_scene():
    """The failure scene's rig, moved onto the baby when the level fails: mom comes to scold."""
    mom = Look(shirt="#5C6BC0", pants="#5C6BC0", hair="#6D4C41", hair_style="long")
    return obj("FailCam", id="failCam", active=False, children=[
        camera("Camera", [0.6, 1.9, 4.2], [14, 195, 0], 48, depth=2, active=True),
        figure("Mom", mom, position=[-0.9, 0, 1.3], rotation=[0, 150, 0], animator="babyraise_Walker"),
        label("Scold", "TIME OUT!", [-0.9, 2.4, 1.3], color="#E53935", height=0.5),
    ])


def build():
    player = instance("naughtybaby_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={
            "NaughtyBabyInteraction": {"finishCamera": ref("failCam")},
            "StairGrowUpController": staircase_links()})}))
    variants = [variant0(), variant1(), variant2()]
    objects = [
        *level_basics("NaughtyBaby", "Naughty Baby", len(variants), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#81D4FA", "#FFF8E1", ambient=(0.52, 0.5, 0.56, 1)),
        instance("movement_camera", id="mainCamera"),
        nursery(),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        staircase("babyraise_staircase", STAIRS_Z),
        fail_scene(),
    ]
    for i, items in enumerate(variants):
        objects.append(variant(i, STARTS[i], items + [level_progress("finish")]))
    return {"scene": "Level_NaughtyBaby", "objects": objects}
