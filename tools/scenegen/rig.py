"""The player rig every runner level shares: the steered object with its input and recentring
mover around the level's character, and the runner parts on that character.

    character = obj("Character", id="character", tag="Player", components=[
        *runner_parts("character", animator, happy_end=0.6, capsule=(0.9, 0.4, 1.7), ...),
        comp("MyLevelInteraction", ...)], children=[...])
    player = steered_player(character)

and the effects the character carries: `magnet_vfx(ring)` (the magnet's pulse, runner_parts'
`magnet`), `grow_up_puffs(colors)` (the staircase's GrowUpPuffParticles) and
`dress_vfx(position, colors)` (runner_parts' `dress_vfx`); `player_controller(endings)` for a
character's animator: the player's locomotion with the level's ending states.
"""

import json
import os

from .core import comp, obj, ref, refs
from .shapes import part, particle_burst


PLAYER_CONTROLLER = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "anim", "controllers",
                                 "movement_Player.json")


def player_controller(endings):
    """The player's locomotion and actions (movement_Player) with ending states reached from any
    state: `endings` lists (bool parameter, state, clip); a state goes back to Idle when its bool
    drops. The later an ending stands in the list, the earlier its any-state transition."""
    with open(PLAYER_CONTROLLER, encoding="utf-8") as f:
        base = json.load(f)
    for param, state, clip in endings:
        base["parameters"].append({"name": param, "type": "bool"})
        base["states"].append({"name": state, "clip": clip, "transitions": [{"to": "Idle", "conditions": [f"!{param}"]}]})
        base["anyState"].insert(0, {"to": state, "conditions": [param], "duration": 0.2})
    return base


def runner_parts(character, animator, *, happy_end, speeds, capsule, swirl, dress_vfx, magnet, wings=(), cash=20,
                 own_animator=None):
    """The player and runner controllers, the character's own animator (when it has one), its
    capsule (centre height, radius, height) and the common pickups' controller. `speeds` is the
    walk, run and sprint speed of the free movement; `swirl` is the object that spins on a
    pickup (its RotateAroundY)."""
    parts = [
        comp("PlayerController", happyEndThreshold=happy_end, runnerController=ref(character, "runnerController"),
             playerAnimator=animator),
        comp("runnerController", animator=animator,
             freeSpeed={"walkSpeed": speeds[0], "runSpeed": speeds[1], "sprintSpeed": speeds[2]}),
    ]
    if own_animator:
        parts.append(comp("Animator", controller=own_animator))
    center, radius, height = capsule
    parts += [
        comp("CapsuleCollider", center=[0, center, 0], radius=radius, height=height),
        comp("PlayerInteractionController", MakeMeSwirl=ref(swirl, "RotateAroundY"), CashPickValue=cash,
             DressTransVFX=ref(dress_vfx), AllWings=refs(wings), Magnet_VFX=ref(magnet)),
    ]
    return parts


def steered_player(character, *, max_x=2.5):
    """The object the steering moves sideways, around `character`: its steering input stays off
    until the start panel turns it on."""
    return obj("Player", id="player", components=[
        comp("SteerController", SteerInputManager=ref("steerInput"), m_MaxXPosition=max_x),
        comp("MovetoTargetGeneric", enabled=False, timeToLerp=1),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], children=[
        obj("SteerInput", id="steerInput", active=False, components=[comp("InputManager_Steer")]),
        character,
    ])


def magnet_vfx(ring, *, color="#B388FF", inner=None):
    """The magnet's pulse around the runner's feet, saved off: a flat ring `ring` wide in `color`,
    with a lighter disc `inner` wide on it when given."""
    children = [part("Ring", "Cylinder", [ring, 0.02, ring], color, unlit=True)]
    if inner:
        children.append(part("Inner", "Cylinder", [inner, 0.03, inner], "#EDE7F6", unlit=True))
    return obj("MagnetVFX", active=False, position=[0, 0.05, 0], components=[comp("ClipPlayer", clips=["Pulse"])],
               children=children)


def grow_up_puffs(colors, position=(0, 1.0, 0)):
    """The four puffs of the staircase's grow-ups (Puff0 to Puff3)."""
    return [particle_burst(f"Puff{i}", list(position), count=40, speed=3.5, colors=colors) for i in range(4)]


def dress_vfx(position, colors, *, count=36):
    """The burst of a clothes change."""
    return particle_burst("DressTransVFX", list(position), count=count, speed=3, size=0.14, colors=colors)
