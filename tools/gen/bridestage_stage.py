"""The wedding stage, the finale of the bride make-over and the stage decor: an aisle up to a round
white stage under a flower arch, the groom waiting beside it, the camera place of the ending, the
rain cloud of an unhappy ending, the confetti of a happy one, and the four final actions (dance,
kiss, kick, cuddle), each a groom playing his part opposite the place where the bride's copy
stands. Saved inactive: the level activates it at its finish line.

The instancing level sets `MainCamera` and `Mom` (the bride figure that is copied for the action)
on the BrideMakeOverFinishController; everything else points inside the template."""

from scenegen import Look, comp, figure, heart, label, obj, part, particle_burst, ref, trigger


ROOT = "stage"
TEMPLATE = "templates/bridestage_stage.json"

STAGE_Z = 6.0        # the stage's centre, from the template's origin (the front of the aisle)
STAGE_RADIUS = 3.6
MEET_Z = STAGE_Z + 0.3
GAP = 0.42           # half the distance between bride and groom in an action

GROOM = Look(shirt="#263238", pants="#212121", hair="#3E2723", shoes="#111111", sleeves="#263238",
             body_extra=[part("Shirt", "Box", [0.16, 0.3, 0.05], "#FFFFFF", [0, 0.05, 0.15]),
                         part("Bowtie", "Box", [0.16, 0.07, 0.04], "#C2185B", [0, 0.2, 0.18]),
                         part("Buttonhole", "Sphere", [0.07, 0.07, 0.04], "#FF4081", [0.13, 0.12, 0.15])])

# name, the groom's clip, the bride copy's controller, a prop of the action
ACTIONS = [("Dance", "Dance", "bridestage_ActDance"),
           ("Kiss", "Kiss", "bridestage_ActKiss"),
           ("Kick", "Fall", "bridestage_ActKick"),
           ("Cuddle", "Hug", "bridestage_ActCuddle")]
BRIDE_CLIPS = {"Dance": "Dance", "Kiss": "Kiss", "Kick": "bridestage_Kick", "Cuddle": "Hug"}


def path(*parts):
    return "/".join((ROOT,) + parts)


def groom(name, *, position, rotation, animator, components=()):
    return figure(name, GROOM, position=position, rotation=rotation, animator=animator, components=components)


def platform():
    petals = [part(f"Petal{i}", "Sphere", [0.22, 0.02, 0.16], c, [x, 0.13, z], unlit=True)
              for i, (x, z, c) in enumerate([(-1.2, 4.4, "#F48FB1"), (0.9, 5.1, "#FFFFFF"), (-0.5, 7.2, "#F8BBD0"),
                                             (1.6, 6.8, "#F48FB1"), (0.2, 4.0, "#FFFFFF"), (-1.8, 6.2, "#F8BBD0")])]
    return obj("Platform", children=[
        part("Aisle", "Box", [1.8, 0.04, STAGE_Z], "#C62828", [0, 0.02, STAGE_Z / 2 - 1.5]),
        part("AisleTrimL", "Box", [0.08, 0.05, STAGE_Z], "#FFD54F", [0.92, 0.025, STAGE_Z / 2 - 1.5]),
        part("AisleTrimR", "Box", [0.08, 0.05, STAGE_Z], "#FFD54F", [-0.92, 0.025, STAGE_Z / 2 - 1.5]),
        part("Stage", "Cylinder", [STAGE_RADIUS * 2, 0.1, STAGE_RADIUS * 2], "#FFFFFF", [0, 0.05, STAGE_Z],
             shadow=True),
        part("StageRim", "Cylinder", [STAGE_RADIUS * 2 + 0.3, 0.08, STAGE_RADIUS * 2 + 0.3], "#F8BBD0",
             [0, 0.04, STAGE_Z]),
        *petals,
    ])


def arch():
    """A half ring of roses and leaves behind the couple, on two white pillars."""
    import math
    flowers = []
    for i in range(15):
        a = math.pi * i / 14
        x, y = -2.3 * math.cos(a), 2.6 + 1.6 * math.sin(a)
        color = ["#FF4081", "#FFFFFF", "#F8BBD0"][i % 3]
        flowers.append(part(f"Rose{i}", "Sphere", [0.42, 0.42, 0.3], color, [x, y, 0]))
        flowers.append(part(f"Leaf{i}", "Sphere", [0.3, 0.16, 0.12], "#66BB6A", [x * 1.08, y + 0.05, -0.1]))
    return obj("FlowerArch", position=[0, 0, STAGE_Z + 1.6], children=[
        part("PillarL", "Cylinder", [0.26, 2.6, 0.26], "#FAFAFA", [2.3, 1.3, 0], shadow=True),
        part("PillarR", "Cylinder", [0.26, 2.6, 0.26], "#FAFAFA", [-2.3, 1.3, 0], shadow=True),
        *flowers,
        heart("Heart", 0.7, "#E91E63", [0, 4.6, 0], clip="Pulse"),
        label("Sign", "JUST MARRIED", [0, 3.4, -0.05], color="#AD1457", height=0.42),
    ])


def fail_cloud():
    """The unhappy ending: a grey rain cloud over the stage and a sign."""
    puffs = [part(f"Puff{i}", "Sphere", [s, s * 0.7, s], "#78909C", [x, 5.4 + dy, STAGE_Z])
             for i, (x, dy, s) in enumerate([(-1.2, 0, 1.4), (0, 0.3, 1.8), (1.2, 0, 1.4), (0.6, -0.2, 1.2),
                                             (-0.6, -0.2, 1.2)])]
    return obj("FailCam", active=False, children=[
        *puffs,
        particle_burst("Rain", [0, 4.9, STAGE_Z], count=40, speed=0.4, lifetime=0.9, gravity=-9.0, size=0.07,
                       colors=["#4FC3F7", "#B3E5FC"], loop=True, active=True),
        label("Sign", "NO WEDDING TODAY", [0, 3.6, STAGE_Z + 1.4], color="#455A64", height=0.45),
    ])


def action(name, groom_clip):
    """What plays with an action: the groom opposite the bride's place, a title and its hearts."""
    hearts = []
    if name in ("Kiss", "Cuddle"):
        hearts = [particle_burst("Hearts", [0, 2.2, MEET_Z], count=14, speed=1.5, lifetime=1.4, gravity=0.8,
                                 size=0.2, colors=["#FF4081", "#FF80AB"], loop=True, active=True,
                                 children=[heart("Heart", 0.5, "#FF1744", [0, 0.2, 0], clip="Pulse")])]
    if name == "Kick":
        hearts = [part("Star", "Sphere", [0.3, 0.3, 0.3], "#FFEB3B", [GAP + 0.5, 1.9, MEET_Z], unlit=True)]
    if name == "Dance":
        hearts = [particle_burst("Notes", [0, 2.4, MEET_Z], count=10, speed=1.2, lifetime=1.2, gravity=0.6,
                                 size=0.16, colors=["#7C4DFF", "#FFD54F"], loop=True, active=True)]
    x = GAP + (0.35 if name == "Kick" else 0)
    return obj(f"ChooseAction_{name}", active=False, children=[
        groom("Groom", position=[x, 0, MEET_Z], rotation=[0, -90, 0], animator=f"bridestage_Groom{name}"),
        label("Title", name.upper() + "!", [0, 3.7, MEET_Z + 0.4], color="#FFFFFF", height=0.5),
        *hearts,
    ])


def build_stage():
    actions = [action(name, clip) for name, clip, _ in ACTIONS]
    places = [obj(f"Place_{name}", position=[-GAP, 0, MEET_Z], rotation=[0, 90, 0]) for name, _, _ in ACTIONS]
    finish = comp(
        "BrideMakeOverFinishController",
        FailCamObj=ref(path("FailCam")),
        CompleteCamObj=ref(path("CompleteCam")),
        manAnimator=ref(path("Groom"), "Animator"),
        Man=ref(path("Groom")),
        WinParticle=ref(path("WinParticle")),
        FreeBalloons=[],
        **{k: v for name, _, controller in ACTIONS for k, v in (
            (f"ChooseAction_{name}", ref(path(f"ChooseAction_{name}"))),
            (f"Action_{name}_Animator", controller),
            (f"Action_{name}_Mom_Position", ref(path("Places", f"Place_{name}"))))})
    return obj("WeddingStage", id=ROOT, active=False, components=[finish], children=[
        platform(),
        arch(),
        trigger("StageTrigger", [3.0, 2.0, 0.4], [0, 1.0, STAGE_Z - 0.2], "FinishInteraction"),
        groom("Groom", position=[2.6, 0, MEET_Z + 0.6], rotation=[0, -90, 0], animator="bridestage_Groom",
              components=[comp("MovetoTargetGeneric", enabled=False, timeToLerp=1.0,
                               target=ref(path("GroomSpot")))]),
        obj("GroomSpot", position=[GAP + 0.3, 0, MEET_Z]),
        # The ending's view: in front of the couple, looking back at them.
        obj("CompleteCam", children=[obj("CamPlace", position=[0, 3.0, STAGE_Z + 8.0], rotation=[12, 180, 0])]),
        fail_cloud(),
        particle_burst("WinParticle", [0, 3.6, MEET_Z], count=90, speed=5, lifetime=1.6,
                       colors=["#FF4081", "#FFD54F", "#FFFFFF", "#80DEEA", "#B388FF"]),
        obj("Places", children=places),
        *actions,
    ])


# [SECTION] Animation

def clip(length, curves, loop=True):
    return {"length": length, "loop": loop, "relative": True, "interpolation": "smooth", "curves": curves}


def single(state, clip_name, extra=None):
    return {"parameters": [], "defaultState": state, "states": [{"name": state, "clip": clip_name}]}


def groom_controller():
    """Idle, a walk while he comes up, and the shame of an unhappy ending."""
    return {"parameters": [{"name": "shame", "type": "bool"}], "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Shame", "conditions": ["shame"], "duration": 0.2}]},
        {"name": "Shame", "clip": "bridestage_Shame",
         "transitions": [{"to": "Idle", "conditions": ["!shame"], "duration": 0.2}]}]}


SHAME = clip(1.6, [
    {"path": "Head", "property": "rotation.x", "keys": [[0, 28], [0.8, 34], [1.6, 28]]},
    {"path": "Body", "property": "rotation.x", "keys": [[0, 12], [1.6, 12]]},
    {"path": "ArmL", "property": "rotation.x", "keys": [[0, -40], [0.8, -48], [1.6, -40]]},
    {"path": "ArmR", "property": "rotation.x", "keys": [[0, -40], [0.8, -48], [1.6, -40]]},
])
KICK = clip(1.2, [
    {"path": "LegR", "property": "rotation.x", "keys": [[0, 10], [0.25, -85], [0.5, 10], [1.2, 10]]},
    {"path": "Body", "property": "rotation.x", "keys": [[0, 0], [0.25, -10], [0.5, 0], [1.2, 0]]},
    {"path": "ArmL", "property": "rotation.z", "keys": [[0, 20], [0.25, 60], [0.5, 20], [1.2, 20]]},
])


def outputs():
    out = {TEMPLATE: build_stage(),
           "anim/controllers/bridestage_Groom.json": groom_controller(),
           "anim/clips/bridestage_Shame.json": SHAME,
           "anim/clips/bridestage_Kick.json": KICK}
    for name, groom_clip, controller in ACTIONS:
        out[f"anim/controllers/{controller}.json"] = single(name, BRIDE_CLIPS[name])
        out[f"anim/controllers/bridestage_Groom{name}.json"] = single(name, groom_clip)
    return out
