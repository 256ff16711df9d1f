"""The career level (scene 6): a street from school to the city, where a girl first walks through
the gate of the career she wants (footballer or doctor) and then gathers the things of that career
(a ball, boots, a trophy, a goal; a stethoscope, a syringe, a first-aid box, pills) while passing
by the other's; a meter at the threshold climbs the staircase and grows her up in that career.

Three variants on one road, each starting further back: the short one has a row of one item of
each career every few metres; the middle one adds weeds and a bin and lone items in the middle of
the road; the long one packs the rows closer and swaps the sides more often."""

import random

from scenegen import instance, label, obj, override, part, ref, refs, template_ref
from scenegen.track import (cash_line, environment, finish, ground, level_basics, level_progress, milestones,
                            place, road, scatter_trees, staircase, trees, variant)

from gen import _career_items as items
from gen.career_templates import CHOICE_WIDTH, PICKUP_WIDTH, pad_marks

OUTPUT = "scenes/level_career.json"

FINISH_Z = 200.0
STAIRS_Z = 209.0
STARTS = [80.0, 40.0, 0.0]
LANE = 1.3  # a row's items stand at +-LANE; the middle of the road passes between them
FOOTBALL_KEYS = [it.key for it in items.ITEMS if it.career == items.FOOTBALLER]
DOCTOR_KEYS = [it.key for it in items.ITEMS if it.career == items.DOCTOR]


def look_variation(career, look, value=0.1):
    # Before the career is chosen an item is worth its plain +0.1; the choice sets it to +-0.1.
    return [{"itemID": items.PROP_ID[career], "gameObject": template_ref(look), "progressValue": value}]


def pad(career):
    return {"Pad": override(components={"MeshRenderer": {"materials": [{"color": items.PAD[career], "unlit": True}]}})}


def choice_gate(career, x, z):
    """One of the two gates of the career choice."""
    name = f"Choice_{items.CAREER_NAME[career].title()}"
    look = "career_look_footballer" if career == items.FOOTBALLER else "career_look_doctor"
    return place("career_choice", x, z, overrides=override(
        name=name,
        components={"PickUp": {"careerPickUpType": career, "positiveVariations": look_variation(career, look, 0.0)}},
        children={**pad(career),
                  "Sign": override(components={"Label3D": {"text": items.CAREER_NAME[career]}})}),
    ) | {"children": pad_marks(career, CHOICE_WIDTH)}


def career_item(name, key, x, z):
    it = items.BY_KEY[key]
    return place("career_pickup", x, z, overrides=override(
        name=name,
        components={"PickUp": {"careerPickUpType": it.career,
                               "positiveVariations": look_variation(it.career, items.look_name(key))},
                    "CareerChoicePickUp": {"thisCareerPick": it.career}},
        children={**pad(it.career),
                  "Sign": override(components={"Label3D": {"text": it.label}})}),
    ) | {"children": pad_marks(it.career, PICKUP_WIDTH)}


class Variant:
    """A variant's pieces, written nearest first; rows are numbered along the road."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.items = []
        self.rows = 0
        self.keys = {items.FOOTBALLER: 0, items.DOCTOR: 0}

    def _key(self, career):
        keys = FOOTBALL_KEYS if career == items.FOOTBALLER else DOCTOR_KEYS
        k = keys[self.keys[career] % len(keys)]
        self.keys[career] += 1
        return k

    def choose(self, z, footballer_x=-LANE):
        self.items += [choice_gate(items.FOOTBALLER, footballer_x, z), choice_gate(items.DOCTOR, -footballer_x, z)]

    def row(self, z, footballer_x):
        """One item of each career side by side."""
        self.rows += 1
        n = self.rows
        self.items += [career_item(f"Row{n}_Football", self._key(items.FOOTBALLER), footballer_x, z),
                       career_item(f"Row{n}_Doctor", self._key(items.DOCTOR), -footballer_x, z)]

    def single(self, z, career, x=0.0):
        """A lone item (in the middle of the road unless `x` says otherwise)."""
        self.rows += 1
        tag = "Football" if career == items.FOOTBALLER else "Doctor"
        self.items.append(career_item(f"Row{self.rows}_{tag}", self._key(career), x, z))

    def rows_from(self, z0, step, count, swap_every):
        x = -LANE
        for i in range(count):
            if i and i % swap_every == 0:
                x = -x
            self.row(z0 + step * i, x)

    def add(self, *pieces):
        self.items += pieces


def variant0():
    v = Variant(0)
    v.add(*cash_line(0, 86, 4))
    v.choose(96)
    v.rows_from(108, 11, 8, swap_every=2)
    v.add(*cash_line(LANE, 190, 4))
    return v.items


def variant1():
    v = Variant(1)
    v.add(*cash_line(0, 46, 4))
    v.choose(56, footballer_x=LANE)
    v.rows_from(68, 10, 5, swap_every=2)
    v.add(place("interaction_weed", 0, 113))
    v.single(120, items.FOOTBALLER)
    v.single(127, items.DOCTOR)
    v.rows_from(136, 10, 5, swap_every=1)
    v.add(place("interaction_trash", LANE, 141), place("interaction_weed", -LANE, 171))
    v.add(*cash_line(0, 184, 5))
    return v.items


def variant2():
    v = Variant(2)
    v.add(*cash_line(-LANE, 6, 4))
    v.choose(16)
    v.rows_from(28, 9, 6, swap_every=1)
    v.add(place("interaction_weed", 0, 77), place("interaction_trash", -LANE, 86))
    v.single(82, items.DOCTOR)
    v.single(92, items.FOOTBALLER)
    v.rows_from(100, 8, 6, swap_every=1)
    v.add(place("interaction_trash", LANE, 145), place("interaction_weed", 0, 150))
    v.single(156, items.FOOTBALLER, x=-LANE)
    v.single(162, items.DOCTOR, x=LANE)
    v.rows_from(170, 8, 3, swap_every=1)
    v.add(*cash_line(0, 192, 3))
    return v.items


def building(name, x, z, w, h, color, sign, sign_color, roof="#ECEFF1"):
    return obj(name, position=[x, 0, z], children=[
        part("Walls", "Box", [w, h, 6], color, [0, h / 2, 0], shadow=True),
        part("Roof", "Box", [w + 0.4, 0.3, 6.4], roof, [0, h + 0.15, 0]),
        *[part(f"Window{i}", "Box", [0.9, 0.9, 0.05], "#B3E5FC", [-w / 2 + 1.2 + 1.6 * i, h * 0.6, -3.03], unlit=True)
          for i in range(int((w - 1) // 1.6))],
        label("Sign", sign, [0, h + 1.0, 0], color=sign_color, height=0.9)])


def street():
    """The road from the school to the city: a stadium and a hospital side by side near the end."""
    side = []
    for i, z in enumerate(range(10, 190, 24)):
        doctor = i % 2 == 1
        x = 9.5 if doctor else -9.5
        if doctor:
            side.append(building(f"Clinic{i}", x, float(z), 5, 4, "#FFFFFF", "+", "#E53935"))
        else:
            side.append(obj(f"Pitch{i}", position=[x, 0, float(z)], children=[
                part("Grass", "Box", [6, 0.1, 8], "#66BB6A", [0, 0.05, 0]),
                part("Line", "Box", [6, 0.02, 0.1], "#FFFFFF", [0, 0.11, 0], unlit=True),
                part("GoalL", "Box", [1.8, 1.0, 0.1], "#FFFFFF", [0, 0.5, 3.9]),
                part("GoalR", "Box", [1.8, 1.0, 0.1], "#FFFFFF", [0, 0.5, -3.9])]))
    return obj("Track", id="track", children=[
        ground(100, 440),
        part("Lawn", "Plane", [90, 1, 90], "#AED581", [0, -0.52, 100]),
        *road(-26, 206, color="#90A4AE", kerb="#ECEFF1", dash_color="#FFFFFF", dash_from=-20),
        part("Plaza", "Box", [22, 0.5, 60], "#CFD8DC", [0, -0.24, 226.0]),
        building("School", -7.0, -14.0, 8, 5, "#FFCC80", "SCHOOL", "#5D4037", roof="#8D6E63"),
        building("Stadium", -12.0, 196.0, 10, 6, "#43A047", "STADIUM", "#FFFFFF"),
        building("Hospital", 12.0, 196.0, 10, 7, "#FFFFFF", "HOSPITAL", "#E53935"),
        obj("Side", children=side),
        trees(scatter_trees(6, -10, 206, near=13.5, far=17.0), ["#66BB6A", "#43A047", "#81C784", "#2E7D32", "#A5D6A7"]),
        *milestones(list(range(20, 200, 20)), flag="#FFB300"),
    ])


def build():
    stairs = "stairs"
    player = instance("career_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={
            "StairGrowUpController": {
                "TakeStairsDowns": refs([f"{stairs}/TakeDowns/TakeDown{n}" for n in range(1, 4)], "TakeStairsDown"),
                "StairPartners": refs([f"{stairs}/Partners/{p}" for p in ("Partner1_Kid", "Partner2_Teen",
                                                                           "Partner3_Man")]),
                "ChoicesShowCam": ref(f"{stairs}/Top/ChoicesShowCam"),
                "FinalAdultBoy": ref(f"{stairs}/Top/Holder/FinalAdultBoy"),
                "Stair4XToOff": ref(f"{stairs}/Top/Stair4XToOff")}})}))
    variants = [variant0(), variant1(), variant2()]
    objects = [
        *level_basics("Career", "Dream Job", len(variants), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#64B5F6", "#E3F2FD", ambient=(0.52, 0.52, 0.56, 1)),
        instance("movement_camera", id="mainCamera"),
        street(),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        staircase("babyraise_staircase", STAIRS_Z),
    ]
    for i, items_ in enumerate(variants):
        objects.append(variant(i, STARTS[i], items_ + [level_progress("finish")]))
    return {"scene": "Level_Career", "objects": objects}
