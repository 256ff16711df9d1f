"""The sandwich level's clips and the end character's controller: a slice's bounce when a topping
lands on it, its tumble when a hurdle knocks it off (ending in TurnOff), a decoration's chomp,
the height marker's rise (ending in SetHeight), and the four reactions of the child at the
counter (animator bools "1" to "4")."""


def clip(length, curves, *, loop=False, events=None, relative=True):
    out = {"length": length, "loop": loop, "relative": relative, "interpolation": "smooth", "curves": curves}
    if events:
        out["events"] = events
    return out


def bounce():
    return clip(0.3, [{"path": "Model", "property": "scale", "keys": [[0, [1, 1, 1]], [0.12, [1.15, 1.3, 1.15]],
                                                                       [0.3, [1, 1, 1]]]}])


def slice_destroy():
    return clip(0.7, [
        {"path": "Model", "property": "position", "keys": [[0, [0, 0, 0]], [0.25, [0.6, 1.2, -0.4]],
                                                            [0.7, [1.6, -0.6, -1.2]]]},
        {"path": "Model", "property": "rotation.z", "keys": [[0, 0], [0.7, -220]]},
        {"path": "Model", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1, 1, 1]], [0.7, [0.2, 0.2, 0.2]]]},
    ], events=[{"time": 0.7, "function": "TurnOff"}])


def chomp():
    return clip(0.5, [{"path": "Lid", "property": "rotation.x", "keys": [[0, 0], [0.15, -50], [0.5, 0]]},
                      {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [0.2, [1.1, 0.9, 1.1]],
                                                                    [0.5, [1, 1, 1]]]}])


def height_rise():
    # The bar wobbles up; the event near the end hands its final height to SetFinalHeight.
    return clip(0.8, [{"property": "scale.y", "keys": [[0, 0.2], [0.5, 1.2], [0.8, 1]]}],
                events=[{"time": 0.75, "function": "SetHeight"}])


def final_child():
    reactions = [("1", "Cry"), ("2", "Cheer"), ("3", "Dance"), ("4", "Hug")]
    states = [{"name": "Idle", "clip": "Idle",
               "transitions": [{"to": f"React{b}", "conditions": [b], "duration": 0.2} for b, _ in reactions]}]
    states += [{"name": f"React{b}", "clip": c} for b, c in reactions]
    return {"parameters": [{"name": b, "type": "bool"} for b, _ in reactions], "defaultState": "Idle",
            "states": states}


def outputs():
    return {
        "anim/clips/sandwich_SliceBounce.json": bounce(),
        "anim/clips/BreadSliceDestroy.json": slice_destroy(),
        "anim/clips/sandwich_Chomp.json": chomp(),
        "anim/clips/sandwich_HeightRise.json": height_rise(),
        "anim/controllers/sandwich_FinalChild.json": final_child(),
    }
