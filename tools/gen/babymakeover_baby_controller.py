"""The make-over baby's animator: the player's locomotion and actions, plus the level's two
endings, "BabyWin" (cheering) and "BabyFail" (crying), reached from any state."""

import copy
import json
import os

OUTPUT = "anim/controllers/babymakeover_Baby.json"

BASE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "anim", "controllers", "movement_Player.json")
ENDINGS = [("BabyWin", "Cheer"), ("BabyFail", "Cry")]


def build():
    with open(BASE, encoding="utf-8") as f:
        controller = copy.deepcopy(json.load(f))
    for name, clip in ENDINGS:
        controller["parameters"].append({"name": name, "type": "bool"})
        controller["states"].append({"name": name, "clip": clip,
                                     "transitions": [{"to": "Idle", "conditions": [f"!{name}"]}]})
        controller["anyState"].insert(0, {"to": name, "conditions": [name], "duration": 0.2})
    return controller
