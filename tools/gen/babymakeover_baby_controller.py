"""The make-over baby's animator: the player's locomotion and actions, plus the level's two
endings, "BabyWin" (cheering) and "BabyFail" (crying), reached from any state, and a face layer
that smiles on the happy run and the win and frowns otherwise."""

from scenegen.rig import player_controller

ENDINGS = [("BabyWin", "Cheer"), ("BabyFail", "Cry")]
HAPPY_FROM = 1.4  # the happy run's InputMagnitude (movement_Player)


def face(smile):
    return {"length": 0.1, "curves": [{"path": "Smile", "property": "active", "keys": [[0, 1 if smile else 0]]},
                                      {"path": "Frown", "property": "active", "keys": [[0, 0 if smile else 1]]}]}


def controller():
    base = player_controller([(name, name, clip) for name, clip in ENDINGS])
    face_layer = {"name": "Face", "weight": 1, "defaultState": "Sad", "states": [
        {"name": "Sad", "clip": "babymakeover_FaceSad", "writeDefaults": False, "transitions": [
            {"to": "Happy", "conditions": ["BabyWin"], "duration": 0},
            {"to": "Happy", "conditions": [f"InputMagnitude > {HAPPY_FROM}", "!BabyFail"], "duration": 0}]},
        {"name": "Happy", "clip": "babymakeover_FaceHappy", "writeDefaults": False, "transitions": [
            {"to": "Sad", "conditions": ["BabyFail"], "duration": 0},
            {"to": "Sad", "conditions": ["!BabyWin", f"InputMagnitude < {HAPPY_FROM}"], "duration": 0}]}]}
    return {"parameters": base.pop("parameters"),
            "layers": [{"name": "Base", "defaultState": base["defaultState"], "states": base["states"],
                        "anyState": base["anyState"]}, face_layer]}


def outputs():
    return {"anim/controllers/babymakeover_Baby.json": controller(),
            "anim/clips/babymakeover_FaceSad.json": face(False),
            "anim/clips/babymakeover_FaceHappy.json": face(True)}
