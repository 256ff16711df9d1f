"""The bride's animator: the player's locomotion (the sad walk of a spoilt bride, the happy run of
a beautiful one) and "weep", the unhappy ending's crying, reached from any state; a face layer that
smiles on the happy run, frowns on the sad walk and cries tears while she weeps."""

from scenegen.rig import player_controller

HAPPY_FROM = 1.4  # the happy run's InputMagnitude (movement_Player)


def face(smile, tears=False):
    keys = [("Head/Smile", smile), ("Head/Frown", not smile), ("Head/TearsL", tears), ("Head/TearsR", tears)]
    return {"length": 0.1, "curves": [{"path": p, "property": "active", "keys": [[0, 1 if on else 0]]}
                                      for p, on in keys]}


def controller():
    base = player_controller([("weep", "Weep", "Cry")])
    face_layer = {"name": "Face", "weight": 1, "defaultState": "Sad", "states": [
        {"name": "Sad", "clip": "bride_FaceSad", "writeDefaults": False, "transitions": [
            {"to": "Weep", "conditions": ["weep"], "duration": 0},
            {"to": "Happy", "conditions": [f"InputMagnitude > {HAPPY_FROM}"], "duration": 0}]},
        {"name": "Happy", "clip": "bride_FaceHappy", "writeDefaults": False, "transitions": [
            {"to": "Weep", "conditions": ["weep"], "duration": 0},
            {"to": "Sad", "conditions": [f"InputMagnitude < {HAPPY_FROM}", "InputMagnitude > 0.5"], "duration": 0}]},
        {"name": "Weep", "clip": "bride_FaceWeep", "writeDefaults": False, "transitions": [
            {"to": "Sad", "conditions": ["!weep"], "duration": 0}]}]}
    return {"parameters": base.pop("parameters"),
            "layers": [{"name": "Base", "defaultState": base["defaultState"], "states": base["states"],
                        "anyState": base["anyState"]}, face_layer]}


def outputs():
    return {"anim/controllers/bride_Bride.json": controller(),
            "anim/clips/bride_FaceSad.json": face(False),
            "anim/clips/bride_FaceHappy.json": face(True),
            "anim/clips/bride_FaceWeep.json": face(False, tears=True)}
