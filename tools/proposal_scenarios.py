"""Writes the proposal scenarios (tests/e2e/propose_*.json) from the level generator's variants. They
start on a variant by its scene and number and name the saved level by catalogue placeholders
("{entry}", "{level}"), so they hold whatever the catalogue's order."""
import json, sys
ROOT = __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..")
sys.path.insert(0, ROOT + "/tools")
from gen import proposal_level as L

X = {-1: 0.313, 1: 0.687}

def base(prefs_extra=None):
    p = {"PolicyShown": 1, "Cash": 0, "Propose_EasyOnce": 1}
    p.update(prefs_extra or {})
    return p

def start(variant, extra=()):
    return [{"until": {"scene": 7}, "timeout": 15}, {"until": {"ad_on_screen": False}, "timeout": 20},
            {"frames": 10}, *extra]

def run(variant, takes, state0=3, expect_states=True, emojis=True):
    """takes: list of True (good) / False (bad) per pair. Returns steps and the final state."""
    sides = L.VARIANTS[variant][3]
    steps, x, state = [], 0.5, state0
    for i, good in enumerate(takes):
        side = sides[i] if good else -sides[i]
        to = X[side]
        if abs(to - x) > 1e-6 or i == 0:
            steps.append({"drag": {"from": [x, 0.35], "to": [to, 0.35], "seconds": 0.3}})
            x = to
        half = "Good" if good else "Bad"
        steps.append({"until": {"inactive": f"variant{variant}/Interactables/Choice{i + 1}/{half}"}, "timeout": 8})
        state = min(10, state + 1) if good else max(0, state - 1)
        if expect_states:
            e = {"field": {"ProposeInteraction._stateIndex": state}}
            if emojis:
                e["active"] = f"ProposeInteraction.emojis[{state}]"
            steps.append({"expect": e})
        steps.append({"wait": 0.35})
    return steps, state

def write(name, d):
    with open(f"{ROOT}/tests/e2e/{name}.json", "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")

# 1. every state up and down on the long variant, then the failure
takes = [False] * 3 + [True] * 10 + [False] * 7
steps, final = run(2, takes)
lvl = 2
write("propose_every_state_up_and_down", {
    "description": "The long variant from the start mood 0.3 (state 3): three spoilers take the couple down to state 0, ten good choices up to 10 and seven spoilers down to 3, each state with its emoji; at the stage 0.3 is below 0.6: the female kicks the male, the fail panel opens 6.2 s after the stage stop with no revive, and no Fail is reported (the finish reported Complete).",
    "prefs": base(), "level": {"scene": 7, "variant": lvl},
    "steps": start(2) + [
        {"expect": {"text": {"hud/HUD/playerProgressPanel/Title": "Love"}, "field": {"ProgressSliderController.ProgressValue": 0}}},
    ] + steps[:1] + [
        {"expect": {"inactive": "UIController.InitInstPanel", "event": f"Start_Level_{{level}}",
                    "field": {"ProgressSliderController.ProgressValue": 0.3, "ProposeInteraction._stateIndex": 3,
                              "LevelManager.currentVarientId": 2}}},
    ] + steps[1:] + [
        {"expect": {"field": {"ProgressSliderController.ProgressValue": 0.3}}},
        {"until": {"field": {"ProposeInteraction.hasFailed": True}}, "timeout": 20},
        {"expect": {"field": {"PlayerController.playerProgressValue": 0.3, "PlayerController.runnerForwardValue": 0},
                    "event": {"name": f"Complete_Level_{{level}}", "sink": "design", "count": 1},
                    "inactive": "UIController.FailPanel"}},
        {"wait": 5.9},
        {"expect": {"inactive": "UIController.FailPanel"}},
        {"wait": 0.5},
        {"expect": {"active": "UIController.FailPanel"}},
        {"expect": {"active": "UIController.NormalBtns", "inactive": "UIController.ReviveBtns",
                    "no_event": f"Failed_Level_{{level}}", "prefs": {"CurrentLevel": "{entry}"}}},
    ]})

GOOD8 = [True] * 8

def to_stage(lvl):
    return [{"until": {"field": {"ProposeInteraction.hasSucceeded": True}}, "timeout": 20},
            {"expect": {"field": {"PlayerController.runnerForwardValue": 0, "PlayerController.playerProgressValue": 1.0},
                        "event": {"name": f"Complete_Level_{{level}}", "sink": "design", "count": 1},
                        "active": "finishCam", "prefs": {"CurrentLevel": "{entry}"}}}]

# 2. a win under game flow 0: a random action (not the proposal), then the completion 5 s later
steps, _ = run(0, GOOD8)
lvl = 0
write("propose_win_random_action", {
    "description": "Every good choice on the short variant: the mood climbs from 3 to the best state and stays there at the eighth; at the stage game flow 0 draws an action other than the proposal (this seed: the cuddle), hearts, confetti and fireworks go off, and the level completes 5 s later and opens the next catalogue entry.",
    "prefs": base(), "level": {"scene": 7, "variant": lvl},
    "steps": start(0) + steps + to_stage(lvl) + [
        {"expect": {"field": {"ProposeInteraction.choosenActionId": 3},
                    "active": "ProposeInteraction.fireworks", "inactive": "UIController.ChooseActionPanelPropose"}},
        {"expect": {"active": "ProposeInteraction.kissHearts"}},
        {"expect": {"active": "ProposeInteraction.WinParticle"}},
        {"wait": 4.5},
        {"expect": {"prefs": {"CurrentLevel": "{entry}"}, "no_event": f"Complete_PanelShown_Level{{level}}"}},
        {"until": {"prefs": {"CurrentLevel": "{entry+1}"}}, "timeout": 2},
        {"expect": {"event": {"name": f"Complete_PanelShown_Level{{level}}", "sink": "design", "count": 1},
                    "no_event": f"Failed_Level_{{level}}"}},
        {"until": {"scene": "{scene+1}", "active": "UIController.InitInstPanel", "field": {"LevelManager.currentVarientId": "{variant+1}"}},
         "timeout": 15},
    ]})

# 3. the four actions through the panel under game flow 1
ACTIONS = [(0, "dance", "free", "the free dance plays at once"),
           (1, "kiss", "watch", "the kiss is paid with an advertisement"),
           (2, "propose", "watch", "the proposal is paid with an advertisement; a first one closed early leaves the panel waiting"),
           (3, "cuddle", "watch", "the cuddle is paid with an advertisement")]
for aid, name, ads, why in ACTIONS:
    steps, _ = run(0, GOOD8, expect_states=False)
    pre = [{"set": {"ABTestController.GameFlowID": 1}}]
    act = []
    if ads != "free":
        if aid == 2:
            act += [{"ads": {"rewarded": "close"}},
                    {"press": "hud/HUD/ChooseActionPanelPropose/Card/Buttons/Action2"},
                    {"wait": 3},
                    {"expect": {"active": "UIController.ChooseActionPanelPropose", "prefs": {"CurrentLevel": "{entry}"},
                                "field": {"ProposeInteraction.choosenActionId": 2}}}]
        act += [{"ads": {"rewarded": "watch"}}]
    act += [{"press": f"hud/HUD/ChooseActionPanelPropose/Card/Buttons/Action{aid}"},
            {"until": {"inactive": "UIController.ChooseActionPanelPropose"}, "timeout": 20},
            {"wait": 0.6 if aid in (1, 2) else 0.1},
            {"expect": {"field": {"ProposeInteraction.choosenActionId": aid}, "active": "ProposeInteraction.fireworks"}}]
    if ads != "free":
        act += [{"expect": {"event": {"name": f"Rewarded_OptionsFinal_Level_{{level}}", "sink": "design", "count": 1}}}]
    else:
        act += [{"expect": {"no_event": f"Rewarded_OptionsFinal_Level_{{level}}"}}]
    write(f"propose_action_{name}", {
        "description": f"A full meter under game flow 1: at the stage the action panel opens and waits; {why}, the couple plays \"{name}\" with the celebration and the level completes 5 s later.",
        "prefs": base(), "level": {"scene": 7, "variant": lvl},
        "steps": start(0, pre) + steps + to_stage(lvl) + [
            {"until": {"active": "UIController.ChooseActionPanelPropose"}, "timeout": 3},
            {"wait": 2},
            {"expect": {"active": "UIController.ChooseActionPanelPropose", "inactive": "ProposeInteraction.fireworks",
                        "prefs": {"CurrentLevel": "{entry}"}}},
        ] + act + [
            {"until": {"prefs": {"CurrentLevel": "{entry+1}"}}, "timeout": 8},
            {"expect": {"event": {"name": f"Complete_PanelShown_Level{{level}}", "sink": "design", "count": 1}}},
        ]})

# 4. a restart inside the completion wait
steps, _ = run(0, GOOD8, expect_states=False)
write("propose_restart_in_completion_wait", {
    "description": "A full meter: the couple celebrates at the stage, and a restart 1 s into the 5 s completion wait reloads the level; the old wait completes nothing: the saved level stays, no complete screen is reported, the new run waits at its start panel with the couple at its start places.",
    "prefs": base(), "level": {"scene": 7, "variant": lvl},
    "steps": start(0) + steps + to_stage(lvl) + [
        {"wait": 1},
        {"call": "UIController.Restart"},
        {"until": {"scene": 7, "active": "UIController.InitInstPanel"}, "timeout": 5},
        {"frames": 10},
        {"expect": {"field": {"ProposeInteraction.hasSucceeded": False, "ProposeInteraction._stateIndex": 0,
                              "LevelManager.currentVarientId": 0}}},
        {"wait": 7},
        {"expect": {"prefs": {"CurrentLevel": "{entry}", "CurrentLevelToShow": None},
                    "no_event": f"Complete_PanelShown_Level{{level}}", "active": "UIController.InitInstPanel",
                    "inactive": "UIController.CompletePanel"}},
    ]})

# 5. a failure on the middle variant, and the first play's easy threshold
takes = [True, False, False, True, False, False, True, False, False, True, False, False]
steps, final = run(1, takes)
lvl1 = 1
write("propose_fail_middle_variant", {
    "description": "The middle variant with more spoilers than good choices: the mood ends at the worst state and the meter at 0; the stage judges it below 0.6 (variant 1 never plays easy, although the first-play key is not saved yet): the couple idles at its end places, 1.5 s later the female kicks, 0.2 s later the male tumbles, the fail panel opens with no revive; the key stays unwritten and no Fail is reported.",
    "prefs": {"PolicyShown": 1, "Cash": 0}, "level": {"scene": 7, "variant": lvl1},
    "steps": start(1) + steps + [
        {"until": {"field": {"ProposeInteraction.hasFailed": True}}, "timeout": 20},
        {"expect": {"field": {"PlayerController.happyEndThreshold": 0.6, "PlayerController.playerProgressValue": 0.0},
                    "prefs": {"Propose_EasyOnce": None}, "inactive": "UIController.FailPanel"}},
        {"until": {"active": "UIController.FailPanel"}, "timeout": 8},
        {"expect": {"active": "UIController.NormalBtns", "inactive": "UIController.ReviveBtns",
                    "no_event": f"Failed_Level_{{level}}", "prefs": {"CurrentLevel": "{entry}"}}},
        {"press": "hud/HUD/FailPanel/NormalBtns/RestartButton"},
        {"until": {"scene": 7, "active": "UIController.InitInstPanel"}, "timeout": 8},
        {"until": {"ad_on_screen": False}, "timeout": 20},
        {"frames": 10},
        {"expect": {"prefs": {"CurrentLevel": "{entry}"}, "field": {"LevelManager.currentVarientId": 1}}},
    ]})
