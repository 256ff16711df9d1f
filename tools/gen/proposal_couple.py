"""The proposal couple's animators and their own clips. Both characters walk in one of three moods
chosen by the float "state" (the meter): a slouched sad walk below 0.35, a plain walk, and a
bouncy happy walk above 0.7, cross-faded as "state" blends across a bound. A face layer frowns
below 0.45 and while kicking. "start" sets them walking, "idle" stands them on the stage; the
endings "kick", "kiss", "propose", "dance" and "cuddle" are reached from any state. The male
goes down on one knee to propose and tumbles when kicked; the female gasps with her hands at her
face at the proposal and kicks."""

SAD_BELOW = 0.35
HAPPY_ABOVE = 0.7
SMILE_FROM = 0.45
BOOLS = ["start", "idle", "kick", "kiss", "propose", "dance", "cuddle"]
FADE = 0.3


def controller(propose_clip, kick_clip, after_kick):
    walk = lambda name, clip, ts: {"name": name, "clip": clip, "transitions": ts}  # noqa: E731
    to_idle = {"to": "Idle", "conditions": ["idle"], "duration": 0.25}
    base = [
        {"name": "Stand", "clip": "Idle", "transitions": [
            {"to": "SadWalk", "conditions": ["start", "!idle", f"state < {SAD_BELOW}"], "duration": 0.2},
            {"to": "HappyWalk", "conditions": ["start", "!idle", f"state > {HAPPY_ABOVE}"], "duration": 0.2},
            {"to": "Walk", "conditions": ["start", "!idle"], "duration": 0.2}]},
        walk("SadWalk", "movement_SadWalk", [to_idle, {"to": "Walk", "conditions": [f"state > {SAD_BELOW}"],
                                                       "duration": FADE}]),
        walk("Walk", "Walk", [to_idle,
                              {"to": "SadWalk", "conditions": [f"state < {SAD_BELOW}"], "duration": FADE},
                              {"to": "HappyWalk", "conditions": [f"state > {HAPPY_ABOVE}"], "duration": FADE}]),
        walk("HappyWalk", "proposal_HappyWalk", [to_idle, {"to": "Walk", "conditions": [f"state < {HAPPY_ABOVE}"],
                                                          "duration": FADE}]),
        {"name": "Idle", "clip": "Idle", "transitions": []},
        {"name": "Kick", "clip": kick_clip, "transitions": [{"to": after_kick, "conditions": ["!kick"], "duration": 0.3}]},
        {"name": "Kiss", "clip": "Kiss", "transitions": []},
        {"name": "Propose", "clip": propose_clip, "transitions": []},
        {"name": "Dance", "clip": "Dance", "transitions": []},
        {"name": "Cuddle", "clip": "Hug", "transitions": []},
    ]
    if after_kick != "Idle":
        base.append({"name": after_kick, "clip": "Cry", "transitions": []})
    any_state = [{"to": name, "conditions": [param], "duration": 0.2}
                 for param, name in (("kick", "Kick"), ("kiss", "Kiss"), ("propose", "Propose"), ("dance", "Dance"),
                                     ("cuddle", "Cuddle"))]
    face = {"name": "Face", "weight": 1, "defaultState": "Happy", "states": [
        {"name": "Happy", "clip": "proposal_FaceHappy", "writeDefaults": False, "transitions": [
            {"to": "Sad", "conditions": [f"state < {SMILE_FROM}"], "duration": 0},
            {"to": "Sad", "conditions": ["kick"], "duration": 0}]},
        {"name": "Sad", "clip": "proposal_FaceSad", "writeDefaults": False, "transitions": [
            {"to": "Happy", "conditions": [f"state > {SMILE_FROM}", "!kick", "!idle"], "duration": 0},
            {"to": "Happy", "conditions": ["kiss"], "duration": 0},
            {"to": "Happy", "conditions": ["propose"], "duration": 0},
            {"to": "Happy", "conditions": ["dance"], "duration": 0},
            {"to": "Happy", "conditions": ["cuddle"], "duration": 0}]}]}
    params = [{"name": "state", "type": "float", "default": 0}] + [{"name": b, "type": "bool"} for b in BOOLS]
    return {"parameters": params,
            "layers": [{"name": "Base", "defaultState": "Stand", "states": base, "anyState": any_state}, face]}


def face(smile):
    return {"length": 0.1, "curves": [{"path": "Smile", "property": "active", "keys": [[0, 1 if smile else 0]]},
                                      {"path": "Frown", "property": "active", "keys": [[0, 0 if smile else 1]]}]}


def happy_walk():
    """A light, bouncing walk with wide arm swings."""
    return {"length": 0.7, "loop": True, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "Head", "property": "rotation.z", "keys": [[0, -6], [0.35, 6], [0.7, -6]]},
        {"path": "ArmL", "property": "rotation.x", "keys": [[0, 45], [0.35, -45], [0.7, 45]]},
        {"path": "ArmR", "property": "rotation.x", "keys": [[0, -45], [0.35, 45], [0.7, -45]]},
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, -15]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 15]]},
        {"path": "LegL", "property": "rotation.x", "keys": [[0, -30], [0.35, 30], [0.7, -30]]},
        {"path": "LegR", "property": "rotation.x", "keys": [[0, 30], [0.35, -30], [0.7, 30]]},
        {"path": "Body", "property": "position.y",
         "keys": [[0, 0], [0.175, 0.1], [0.35, 0], [0.525, 0.1], [0.7, 0]]}]}


def kneel():
    """Down on one knee, the right arm holding the ring out."""
    return {"length": 0.6, "relative": True, "interpolation": "ease", "curves": [
        {"path": "Rig", "property": "position.y", "keys": [[0, 0], [0.6, -0.42]]},
        {"path": "LegL", "property": "rotation.x", "keys": [[0, 0], [0.6, -90]]},
        {"path": "LegR", "property": "rotation.x", "keys": [[0, 0], [0.6, 10]]},
        {"path": "ArmR", "property": "rotation.x", "keys": [[0, 0], [0.6, -85]]},
        {"path": "Head", "property": "rotation.x", "keys": [[0, 0], [0.6, -12]]},
        {"path": "RingBox", "property": "active", "keys": [[0, 0], [0.3, 1]]}]}


def gasp():
    """Both hands to the face, then a little hop of joy, over and over."""
    return {"length": 1.2, "loop": True, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "ArmL", "property": "rotation.x", "keys": [[0, -150]]},
        {"path": "ArmR", "property": "rotation.x", "keys": [[0, -150]]},
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, -25]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 25]]},
        {"path": "Rig", "property": "position.y", "keys": [[0, 0], [0.3, 0.18], [0.6, 0], [1.2, 0]]}]}


def shoved():
    """Knocked backwards by a kick, arms flung up, then back on his feet."""
    return {"length": 1.0, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "Rig", "property": "rotation.x", "keys": [[0, 0], [0.25, -40], [0.7, -25], [1.0, -10]]},
        {"path": "Rig", "property": "position.z", "keys": [[0, 0], [0.25, -0.5], [1.0, -0.6]]},
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, 0], [0.25, 120], [1.0, 40]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 0], [0.25, -120], [1.0, -40]]}]}


def outputs():
    return {
        "anim/controllers/proposal_Male.json": controller("proposal_Kneel", "proposal_Shoved", "Sulk"),
        "anim/controllers/proposal_Female.json": controller("proposal_Gasp", "babyraise_Kick", "Idle"),
        "anim/clips/proposal_HappyWalk.json": happy_walk(),
        "anim/clips/proposal_Kneel.json": kneel(),
        "anim/clips/proposal_Gasp.json": gasp(),
        "anim/clips/proposal_Shoved.json": shoved(),
        "anim/clips/proposal_FaceHappy.json": face(True),
        "anim/clips/proposal_FaceSad.json": face(False),
    }
