"""The dress-up baby's animator: it stands ("Idle") while the mom dresses it, cheers ("Happy")
or claps ("Clap") for a good item, sulks ("Angry") or stands bossy ("Bossy") for a bad one, each
once through and back, and walks ("NormalWalk") in its walker at the end. A face layer keeps the
last mood: a smile after a good item, a frown after a bad one. The base layer runs the IK pass
(the baby holds the mom's hand and looks at her while it is giant)."""

REACTIONS = [("Happy", "babydressup_Cheer", True), ("Clap", "babydressup_Clap", True),
             ("Angry", "babydressup_Stomp", False), ("Bossy", "babydressup_Bossy", False)]


def controller():
    params = [{"name": n, "type": "bool"} for n in ("Idle", "Happy", "Clap", "Bossy", "Angry", "NormalWalk")]
    params.append({"name": "InputVertical", "type": "float"})
    states = [
        {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Walk", "conditions": ["NormalWalk"], "duration": 0.2}]},
        {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Idle", "conditions": ["!NormalWalk"], "duration": 0.2}]},
    ]
    # A reaction plays once through, whatever the bool does after it started it.
    states += [{"name": name, "clip": clip, "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.15}]}
               for name, clip, _ in REACTIONS]
    any_state = [{"to": name, "conditions": [name], "duration": 0.1} for name, _, _ in REACTIONS]
    face_any = [{"to": "Smile" if good else "Frown", "conditions": [name], "duration": 0}
                for name, _, good in REACTIONS]
    return {"parameters": params, "layers": [
        {"name": "Base", "ikPass": True, "defaultState": "Idle", "states": states, "anyState": any_state},
        {"name": "Face", "weight": 1, "defaultState": "Smile", "anyState": face_any, "states": [
            {"name": "Smile", "clip": "babydressup_FaceSmile", "writeDefaults": False},
            {"name": "Frown", "clip": "babydressup_FaceFrown", "writeDefaults": False}]}]}


def face(smile):
    return {"length": 0.1, "curves": [{"path": "Smile", "property": "active", "keys": [[0, 1 if smile else 0]]},
                                      {"path": "Frown", "property": "active", "keys": [[0, 0 if smile else 1]]}]}


def cheer():
    return {"length": 1.0, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, 0], [0.2, 160], [0.5, 170], [0.8, 160], [1.0, 0]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 0], [0.2, -160], [0.5, -170], [0.8, -160], [1.0, 0]]},
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.3, 0.25], [0.55, 0], [0.8, 0.15], [1.0, 0]],
         "interpolation": "ease"},
        {"path": "Head", "property": "rotation.x", "keys": [[0, 0], [0.3, -12], [1.0, 0]]}]}


def clap():
    keys_l, keys_r = [[0, 0]], [[0, 0]]
    for i in range(4):
        t = 0.1 + 0.2 * i
        keys_l += [[t, 50], [t + 0.1, 75]]
        keys_r += [[t, -50], [t + 0.1, -75]]
    keys_l.append([1.0, 0])
    keys_r.append([1.0, 0])
    return {"length": 1.0, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "ArmL", "property": "rotation.x", "keys": [[0, 0], [0.1, -80], [0.9, -80], [1.0, 0]]},
        {"path": "ArmR", "property": "rotation.x", "keys": [[0, 0], [0.1, -80], [0.9, -80], [1.0, 0]]},
        {"path": "ArmL", "property": "rotation.y", "keys": keys_l},
        {"path": "ArmR", "property": "rotation.y", "keys": keys_r},
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 0.06], [1.0, 0]]}]}


def stomp():
    return {"length": 1.0, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "LegL", "property": "rotation.x", "keys": [[0, 0], [0.15, -40], [0.3, 0], [0.65, -40], [0.8, 0]]},
        {"path": "LegR", "property": "rotation.x", "keys": [[0, 0], [0.4, -40], [0.55, 0], [1.0, 0]]},
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, 0], [0.2, -30], [0.5, -45], [0.8, -30], [1.0, 0]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 0], [0.2, 30], [0.5, 45], [0.8, 30], [1.0, 0]]},
        {"path": "Head", "property": "rotation.y", "keys": [[0, 0], [0.2, 25], [0.4, -25], [0.6, 25], [0.8, -25],
                                                            [1.0, 0]]}]}


def bossy():
    # Hands on the hips, chin up, a foot tapping.
    return {"length": 1.0, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, 0], [0.15, 45], [0.85, 45], [1.0, 0]]},
        {"path": "ArmR", "property": "rotation.z", "keys": [[0, 0], [0.15, -45], [0.85, -45], [1.0, 0]]},
        {"path": "ArmL", "property": "rotation.x", "keys": [[0, 0], [0.15, 30], [0.85, 30], [1.0, 0]]},
        {"path": "ArmR", "property": "rotation.x", "keys": [[0, 0], [0.15, 30], [0.85, 30], [1.0, 0]]},
        {"path": "Head", "property": "rotation.x", "keys": [[0, 0], [0.2, -18], [0.8, -18], [1.0, 0]]},
        {"path": "LegR", "property": "rotation.x", "keys": [[0, 0], [0.3, -15], [0.45, 0], [0.6, -15], [0.75, 0]]}]}


def outputs():
    return {"anim/controllers/babydressup_Baby.json": controller(),
            "anim/clips/babydressup_FaceSmile.json": face(True),
            "anim/clips/babydressup_FaceFrown.json": face(False),
            "anim/clips/babydressup_Cheer.json": cheer(),
            "anim/clips/babydressup_Clap.json": clap(),
            "anim/clips/babydressup_Stomp.json": stomp(),
            "anim/clips/babydressup_Bossy.json": bossy()}
