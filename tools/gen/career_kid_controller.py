"""The career child's animator: the player's locomotion and actions, plus "BabyFail" (crying),
reached from any state when the level fails."""

from scenegen.rig import player_controller

OUTPUT = "anim/controllers/career_Kid.json"


def build():
    return player_controller([("BabyFail", "BabyFail", "Cry")])
