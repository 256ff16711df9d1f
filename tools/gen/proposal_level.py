"""The proposal level (scene 7): a park promenade at sunset, lanterns and rose bushes on both
sides. A little cupid leads a couple through pairs of choices, one that wins them over and one
that spoils the mood, each moving the meter ("Love") by 0.1 and the couple one mood state. Past
the finish line an aisle of chairs leads to the proposal stage: a round platform under an arch
of heart balloons, where the cupid stops, the couple steps up facing each other and the stage
camera watches from behind the cupid.

Three variants on one promenade, each starting further back with more choices; the good side
alternates irregularly, and the long variant's pairs come faster in its second half."""

import random

from scenegen import comp, heart, instance, label, obj, override, part, ref
from scenegen.shapes import camera, trigger
from scenegen.rides import balloons
from scenegen.track import (balloon_arch, cash_line, choice_pair, environment, finish, ground, level_basics,
                            level_progress, road, variant)

OUTPUT = "scenes/level_propose.json"

FINISH_Z = 250.0
STAGE_STOP_Z = FINISH_Z + 14.0
ROAD_START, ROAD_END = -12.0, STAGE_STOP_Z + 16
STEP = 0.1  # each choice moves the meter and the mood by one state

# key: (good look, good label, bad look, bad label)
CHOICES = {
    "flowers": ("proposal_look_roses", "ROSES", "proposal_look_wilted", "WILTED"),
    "sweets": ("proposal_look_chocolate", "CHOCOLATE", "proposal_look_onion", "ONIONS"),
    "letter": ("proposal_look_letter", "LETTER", "proposal_look_bills", "BILLS"),
    "scent": ("proposal_look_perfume", "PERFUME", "proposal_look_garlic", "GARLIC"),
    "date": ("proposal_look_dinner", "DINNER", "babyraise_look_burger", "FAST FOOD"),
    "attention": ("proposal_look_heart", "LISTEN", "babyraise_look_phone", "PHONE"),
    "gift": ("interaction_look_good_gift", "SURPRISE", "proposal_look_brokenheart", "FORGOT"),
    "teddy": ("babyraise_look_teddy", "TEDDY", "interaction_look_bad_cross", "NO TIME"),
}
ORDER = ["flowers", "sweets", "letter", "scent", "date", "attention", "gift", "teddy"]

# Each variant: start z, number of pairs, spacing, good side per pair (-1 left, +1 right). A short
# line of cash lies between every third pair, on the side of the next good choice.
VARIANTS = [
    (150.0, 8, 11.0, [-1, 1, 1, -1, 1, -1, -1, 1]),
    (100.0, 12, 11.0, [1, -1, -1, 1, -1, 1, 1, -1, 1, -1, -1, 1]),
    (0.0, 20, 11.5, [-1, 1, -1, -1, 1, 1, -1, 1, -1, 1, 1, -1, -1, 1, -1, 1, 1, -1, 1, -1]),
]


def pair(name, key, z, good_side):
    good, good_label, bad, bad_label = CHOICES[key]
    p = choice_pair(name, z, kind_field="proposePickUpType", kind="SingleType", good=good, bad=bad, delta=STEP,
                    good_label=good_label, bad_label=bad_label, good_x=good_side * 1.2, sign_height=0.42)
    for side in ("Good", "Bad"):
        p["overrides"]["children"][side]["components"]["PickUp"]["levelType"] = "Propose"
    return p


def interactables(start, count, spacing, sides):
    first = start + 14.0
    span = FINISH_Z - 10.0 - first
    step = min(spacing, span / max(count - 1, 1))
    zs = [round(first + step * i, 2) for i in range(count)]
    out = [pair(f"Choice{i + 1}", ORDER[i % len(ORDER)], z, sides[i]) for i, z in enumerate(zs)]
    for i in range(1, count, 3):
        out += cash_line(sides[i] * 1.2, round((zs[i - 1] + zs[i]) / 2 - 1.6, 2), 3)
    out.append(level_progress("finish/FinishLine", player_id="player/Character"))
    return out


# [SECTION] Scenery

def lantern(name, x, z):
    return obj(name, position=[x, 0, z], children=[
        part("Post", "Cylinder", [0.12, 2.6, 0.12], "#37474F", [0, 1.3, 0]),
        part("Lamp", "Sphere", [0.4, 0.5, 0.4], "#FFE082", [0, 2.75, 0], unlit=True),
        part("Cap", "Cone", [0.45, 0.25, 0.45], "#37474F", [0, 3.1, 0])])


def rose_bush(name, x, z, rng):
    blooms = [part(f"Bloom{i}", "Sphere", [0.28, 0.28, 0.28], rng.choice(["#E53935", "#F06292", "#FFFFFF"]),
                   [rng.uniform(-0.5, 0.5), rng.uniform(0.7, 1.2), rng.uniform(-0.4, 0.4)]) for i in range(5)]
    return obj(name, position=[x, 0, z], children=[
        part("Bush", "Sphere", [1.5, 1.2, 1.2], "#2E7D32", [0, 0.6, 0], shadow=True), *blooms])


def bench(name, x, z, face):
    return obj(name, position=[x, 0, z], rotation=[0, face, 0], children=[
        part("Seat", "Box", [1.6, 0.1, 0.5], "#8D6E63", [0, 0.45, 0], shadow=True),
        part("Back", "Box", [1.6, 0.5, 0.08], "#8D6E63", [0, 0.75, -0.22]),
        part("LegL", "Box", [0.08, 0.45, 0.45], "#37474F", [-0.7, 0.22, 0]),
        part("LegR", "Box", [0.08, 0.45, 0.45], "#37474F", [0.7, 0.22, 0])])


def promenade(rng):
    props = []
    z, n = ROAD_START + 4, 0
    while z < FINISH_Z:
        for sx in (-1, 1):
            kind = rng.choice(["lantern", "bush", "bush", "bench"])
            x = sx * rng.uniform(4.6, 6.4)
            zz = round(z + rng.uniform(-2, 2), 2)
            if kind == "lantern":
                props.append(lantern(f"Lantern{n}", sx * 4.3, zz))
            elif kind == "bench":
                props.append(bench(f"Bench{n}", round(x, 2), zz, 90 * sx))
            else:
                props.append(rose_bush(f"RoseBush{n}", round(x, 2), zz, rng))
            n += 1
        z += 8.0
    hearts = [heart(f"Heart{i}", 0.5, "#F48FB1", [sx * 2.7, 0.03, ROAD_START + 8 + 14 * i])
              for i, sx in zip(range(int((FINISH_Z - ROAD_START) // 14)), [1, -1] * 40)]
    for h in hearts:
        h["rotation"] = [90, 0, 0]
    return obj("Promenade", children=props + [obj("PathHearts", children=hearts)])


def track():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
    return obj("Track", children=[
        ground(mid, length + 80),
        part("Lawn", "Plane", [90, 1, length + 80], "#9CCC65", [0, -0.52, mid]),
        *road(ROAD_START, ROAD_END, color="#F3E5D8", kerb="#F8BBD0", dash_color="#FFFFFF",
              dash_from=ROAD_START + 3)])


def stage():
    """The aisle of chairs after the finish and the round stage under its arch of heart balloons."""
    chairs = []
    for row in range(4):
        for sx in (-1, 1):
            for k in range(2):
                z = FINISH_Z + 4 + 2.2 * row
                x = sx * (2.2 + 0.8 * k)
                chairs.append(obj(f"Chair{row}_{'L' if sx < 0 else 'R'}{k}", position=[x, 0, z], children=[
                    part("Seat", "Box", [0.55, 0.08, 0.55], "#FFFFFF", [0, 0.48, 0], shadow=True),
                    part("Back", "Box", [0.55, 0.6, 0.06], "#FFFFFF", [0, 0.82, -0.25]),
                    part("Bow", "Sphere", [0.22, 0.14, 0.08], "#F48FB1", [0, 0.95, -0.29])]))
    arch_z = STAGE_STOP_Z + 2.7
    petals = [part(f"Petal{i}", "Sphere", [0.2, 0.02, 0.14], "#EF9A9A", [round((i * 0.37) % 3 - 1.5, 2), 0.17,
                                                                          round(arch_z - 1.5 + (i * 0.61) % 3, 2)])
              for i in range(18)]
    return obj("Stage", id="stage", children=[
        part("Carpet", "Box", [1.6, 0.04, STAGE_STOP_Z - FINISH_Z], "#C62828",
             [0, 0.02, (FINISH_Z + STAGE_STOP_Z) / 2]),
        *chairs,
        part("Platform", "Cylinder", [6.5, 0.3, 6.5], "#FFF3E0", [0, 0.0, arch_z], shadow=True),
        part("Rim", "Cylinder", [6.7, 0.2, 6.7], "#F8BBD0", [0, -0.05, arch_z]),
        *petals,
        obj("Arch", children=balloon_arch("Balloon", arch_z, ["#E91E63", "#FFFFFF", "#F48FB1"], radius=2.8,
                                          rise=3.6, base=0.3, count=13)),
        heart("ArchHeart", 1.1, "#E91E63", [0, 4.3, arch_z], clip="Pulse"),
        part("Backdrop", "Box", [8, 4.5, 0.3], "#FCE4EC", [0, 2.25, arch_z + 3.6], shadow=True),
        label("Sign", "LOVE IS IN THE AIR", [0, 4.9, arch_z + 3.4], color="#AD1457", height=0.7),
        *[lantern(f"StageLantern{i}", x, arch_z + dz) for i, (x, dz) in enumerate([(-3.8, -1), (3.8, -1),
                                                                                   (-3.8, 2.5), (3.8, 2.5)])],
        trigger("StageStop", [6, 3, 1], [0, 1.5, STAGE_STOP_Z], "StageStop")])


def finish_camera():
    """The stage camera: put at the cupid when it stops, watching the couple over its shoulder."""
    return obj("FinishCam", id="finishCam", active=False, children=[
        camera("Camera", [2.3, 2.1, -2.6], [12, -22, 0], 50, depth=2, active=True)])


def build():
    rng = random.Random(77)
    player = instance("proposal_player", id="player", position=[0, 0, 0], overrides=override(
        components={"MovetoTargetGeneric": {"target": ref("playerInitPos")}},
        children={"Character": override(components={"ProposeInteraction": {"finishCamera": ref("finishCam"),
                                                                           "FreeBalloons": ref("coupleBalloons")}})}))
    return {"scene": "Level_Propose", "objects": [
        *level_basics("Propose", "The Proposal", len(VARIANTS), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}}),
            "HUD/playerProgressPanel/Title": override(components={"Text": {"text": "Love"}})})),
        *environment("#FFAB91", "#FFE0B2", fog_end=260, ambient=(0.58, 0.5, 0.52, 1), sun="#FFE0C0",
                     sun_rotation=(35, -40, 0)),
        instance("movement_camera", id="mainCamera"),
        track(),
        promenade(rng),
        player,
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        finish(FINISH_Z),
        stage(),
        # Tied at the front of the stage beside the couple: they fly off or pop at the end.
        balloons("CoupleBalloons", [2.4, 0.15, STAGE_STOP_Z + 1.6], id="coupleBalloons"),
        finish_camera(),
        *[variant(i, start, interactables(start, count, spacing, sides))
          for i, (start, count, spacing, sides) in enumerate(VARIANTS)],
    ]}
