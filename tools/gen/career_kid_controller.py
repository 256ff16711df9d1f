"""The career child's animator: the player's locomotion and actions, plus "BabyFail" (crying),
reached from any state when the level fails."""

import copy
import json
import os

OUTPUT = "anim/controllers/career_Kid.json"
BASE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "anim", "controllers", "movement_Player.json")


def build():
    with open(BASE, encoding="utf-8") as f:
        base = copy.deepcopy(json.load(f))
    base["parameters"].append({"name": "BabyFail", "type": "bool"})
    base["states"].append({"name": "BabyFail", "clip": "Cry", "transitions": [{"to": "Idle", "conditions": ["!BabyFail"]}]})
    base["anyState"].insert(0, {"to": "BabyFail", "conditions": ["BabyFail"], "duration": 0.2})
    return base
