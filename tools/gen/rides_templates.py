"""The rides any level can drop on its track, and the balloons an ending ties to its characters.

- `rides_escalator`: an "Escalator" offer (a little escalator on a pedestal with an AD badge) and
  the escalator it grants, saved inactive: steps up, a landing with the "FreeMagnet" trigger high
  enough that only a climbing runner reaches it, steps down, glass sides and handrails.
- `rides_rocket`: a "Rocket" offer and its flight: the rocket (body, nose, fins, flame) with the
  rider's seat, animated by "RocketFlight" in a hop over the track, the flight's chase camera, the
  landing pad and its puff. The rocket comes down beside the pad and stays there.
- `rides_balloons`: a bunch of coloured balloons on strings with their BalloonController; each
  balloon drifts off on its own mover (saved disabled) or shrinks and pops.

Places are measured from the offer, which stands at the template's origin (a level moves the offer
sideways with an override of "Offer"); the rides run along the centre line."""

import math
import random

from scenegen import comp, label, obj, part, particle_burst, ref, refs, trigger

# [SECTION] Escalator

ESCALATOR = "escalator"
ESC_BOARD_Z = 0.8
ESC_STEPS = 6
ESC_RISE = 0.35
ESC_DEPTH = 0.55
ESC_FIRST_Z = 1.1
ESC_TOP_Y = ESC_STEPS * ESC_RISE
ESC_TOP_FROM = ESC_FIRST_Z + ESC_STEPS * ESC_DEPTH
ESC_TOP_LENGTH = 1.4
ESC_DOWN_FROM = ESC_TOP_FROM + ESC_TOP_LENGTH
ESC_END_Z = ESC_DOWN_FROM + ESC_STEPS * ESC_DEPTH  # the whole ride, from the offer
ESC_WIDTH = 1.5

STEP = "#78909C"
STEP_EDGE = "#FFD54F"
GLASS = "#B3E5FC"
RAIL = "#263238"
FRAME = "#ECEFF1"


def offer_look(name, title, color, children):
    """A pedestal with a spinning model, a title and the AD badge, like the other ad offers."""
    return [
        part("Pedestal", "Cylinder", [1.0, 0.25, 1.0], color, [0, 0.12, 0], shadow=True),
        obj(name, position=[0, 1.0, 0], components=[comp("ClipPlayer", clips=["interaction_LookSpin"])],
            children=children),
        label("Title", title, [0, 1.85, 0], color=color, height=0.36),
        obj("AdBadge", position=[0.6, 1.95, 0], children=[
            part("Back", "Box", [0.5, 0.26, 0.05], "#F39C12", unlit=True),
            label("Text", "AD", [0, 0, -0.04], height=0.2)]),
    ]


def step_block(name, i, y_top, z_from):
    """One step: a block down to the floor so the side reads solid, with a yellow lip."""
    h = y_top
    return obj(name, position=[0, 0, z_from + ESC_DEPTH / 2], children=[
        obj("Block", position=[0, h / 2, 0],
            components=[comp("MeshRenderer", mesh="Box", size=[ESC_WIDTH, h, ESC_DEPTH], materials=[{"color": STEP}]),
                        comp("BoxCollider", size=[ESC_WIDTH, h, ESC_DEPTH])]),
        part("Lip", "Box", [ESC_WIDTH, 0.03, 0.08], STEP_EDGE, [0, h + 0.005, -ESC_DEPTH / 2 + 0.05], unlit=True),
        *[part(f"Groove{g}", "Box", [0.04, 0.01, ESC_DEPTH * 0.8], "#546E7A", [-0.5 + 0.25 * g, h + 0.002, 0])
          for g in range(5)],
    ])


def slanted(name, kind, size, color, a, b, *, unlit=None):
    """A part of `size` (length along z) from point a to point b (y, z) at x."""
    (x, ya, za), (_, yb, zb) = a, b
    length = math.hypot(yb - ya, zb - za)
    pitch = -math.degrees(math.atan2(yb - ya, zb - za))
    return part(name, kind, [size[0], size[1], length], color, [x, (ya + yb) / 2, (za + zb) / 2],
                rotation=[round(pitch, 3), 0, 0], unlit=unlit)


def escalator_side(sx):
    """Glass panel, frame and handrail of one side (sx = -1 left, +1 right)."""
    x = sx * (ESC_WIDTH / 2 + 0.06)
    rail_h = 1.0
    up_a, up_b = (x, rail_h, ESC_FIRST_Z), (x, ESC_TOP_Y + rail_h, ESC_TOP_FROM)
    top_b = (x, ESC_TOP_Y + rail_h, ESC_DOWN_FROM)
    down_b = (x, rail_h, ESC_END_Z)
    parts = [
        slanted("RailUp", "Box", [0.1, 0.1], RAIL, up_a, up_b),
        slanted("RailTop", "Box", [0.1, 0.1], RAIL, up_b, top_b),
        slanted("RailDown", "Box", [0.1, 0.1], RAIL, top_b, down_b),
        slanted("GlassUp", "Box", [0.04, 0.8], GLASS, (x, 0.55, ESC_FIRST_Z), (x, ESC_TOP_Y + 0.55, ESC_TOP_FROM)),
        slanted("GlassTop", "Box", [0.04, 0.8], GLASS, (x, ESC_TOP_Y + 0.55, ESC_TOP_FROM),
                (x, ESC_TOP_Y + 0.55, ESC_DOWN_FROM)),
        slanted("GlassDown", "Box", [0.04, 0.8], GLASS, (x, ESC_TOP_Y + 0.55, ESC_DOWN_FROM), (x, 0.55, ESC_END_Z)),
        slanted("SkirtUp", "Box", [0.08, 0.16], FRAME, (x, 0.12, ESC_FIRST_Z), (x, ESC_TOP_Y + 0.12, ESC_TOP_FROM)),
        slanted("SkirtDown", "Box", [0.08, 0.16], FRAME, (x, ESC_TOP_Y + 0.12, ESC_DOWN_FROM), (x, 0.12, ESC_END_Z)),
        part("NewelFoot", "Cylinder", [0.34, 0.14, 0.34], RAIL, [x, rail_h - 0.05, ESC_FIRST_Z - 0.1], rotation=[0, 0, 90]),
        part("NewelEnd", "Cylinder", [0.34, 0.14, 0.34], RAIL, [x, rail_h - 0.05, ESC_END_Z + 0.1], rotation=[0, 0, 90]),
    ]
    return obj("SideL" if sx < 0 else "SideR", children=parts)


def build_escalator():
    r = ESCALATOR
    steps = [step_block(f"Up{i}", i, ESC_RISE * (i + 1), ESC_FIRST_Z + ESC_DEPTH * i) for i in range(ESC_STEPS)]
    steps += [step_block(f"Down{i}", i, ESC_TOP_Y - ESC_RISE * (i + 1), ESC_DOWN_FROM + ESC_DEPTH * i)
              for i in range(ESC_STEPS - 1)]
    top_z = (ESC_TOP_FROM + ESC_DOWN_FROM) / 2
    landing = obj("Landing", position=[0, 0, top_z], children=[
        obj("Floor", position=[0, ESC_TOP_Y / 2, 0],
            components=[comp("MeshRenderer", mesh="Box", size=[ESC_WIDTH, ESC_TOP_Y, ESC_TOP_LENGTH],
                             materials=[{"color": STEP}]),
                        comp("BoxCollider", size=[ESC_WIDTH, ESC_TOP_Y, ESC_TOP_LENGTH])]),
        part("Plate", "Box", [ESC_WIDTH, 0.03, ESC_TOP_LENGTH], "#B0BEC5", [0, ESC_TOP_Y + 0.01, 0]),
        # Its bottom is above any runner's head on the track: only a climber gets there.
        trigger("FreeMagnet", [ESC_WIDTH, 1.2, 0.5], [0, ESC_TOP_Y + 0.9, 0.1], "FreeMagnet"),
        obj("MagnetSign", position=[0, ESC_TOP_Y + 2.2, 0.2],
            components=[comp("ClipPlayer", clips=["Pulse"])], children=[
                part("Horseshoe", "Cylinder", [0.7, 0.18, 0.7], "#E53935", rotation=[90, 0, 0]),
                part("PoleL", "Box", [0.18, 0.2, 0.1], "#ECEFF1", [-0.26, -0.38, 0]),
                part("PoleR", "Box", [0.18, 0.2, 0.1], "#ECEFF1", [0.26, -0.38, 0]),
                label("Free", "FREE MAGNET", [0, 0.62, 0], color="#FFD54F", height=0.3)]),
    ])
    platform = obj("Escalator", active=False, children=[
        obj("Steps", children=steps), landing, escalator_side(-1), escalator_side(1),
        particle_burst("Appear", [0, 1.2, (ESC_FIRST_Z + ESC_END_Z) / 2], count=40, speed=3.5, lifetime=0.8,
                       colors=["#FFFFFF", "#B3E5FC", "#FFD54F"], active=True),
    ])
    icon = [part(f"Icon{i}", "Box", [0.5, 0.12 * (i + 1), 0.16], STEP, [0, 0.06 * (i + 1) - 0.2, -0.24 + 0.16 * i])
            for i in range(4)]
    icon.append(slanted("IconRail", "Box", [0.05, 0.05], RAIL, (0.28, 0.05, -0.3), (0.28, 0.5, 0.3)))
    offer = obj("Offer", tag="Escalator", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[1.4, 1.8, 0.8]),
        comp("EscalatorLaunch", PlayerBoardPosition=ref(f"{r}/BoardAt"), EscalatorPlatform=ref(f"{r}/Escalator")),
    ], children=offer_look("Model", "ESCALATOR", "#26C6DA", icon))
    return obj("EscalatorRide", id=r, children=[
        offer, obj("BoardAt", position=[0, 0, ESC_BOARD_Z]), platform])


# [SECTION] Rocket

ROCKET = "rocket"
ROCKET_BOARD_Z = 1.0
ROCKET_HOP = 7.5           # from boarding to landing, along the track
ROCKET_PEAK = 6.0
ROCKET_SIDE = -1.9         # the rocket comes down beside the pad, off the runner's line
ROCKET_LAND_Z = ROCKET_BOARD_Z + ROCKET_HOP
FLIGHT_TIME = 3.75
BODY = "#ECEFF1"
TRIM = "#E53935"


def rocket_model(name, scale=1.0):
    """Body lying along the track with its nose forward, red fins, a window and a flame."""
    s = scale
    return obj(name, children=[
        part("Body", "Cylinder", [0.62 * s, 1.9 * s, 0.62 * s], BODY, [0, 0, 0], rotation=[90, 0, 0], shadow=True),
        part("Nose", "Cone", [0.62 * s, 0.7 * s, 0.62 * s], TRIM, [0, 0, 1.28 * s], rotation=[90, 0, 0]),
        part("Band", "Cylinder", [0.66 * s, 0.12 * s, 0.66 * s], TRIM, [0, 0, 0.55 * s], rotation=[90, 0, 0]),
        part("Window", "Sphere", [0.26 * s, 0.26 * s, 0.1 * s], "#4FC3F7", [0, 0.22 * s, 0.75 * s], rotation=[60, 0, 0]),
        part("FinL", "Box", [0.7 * s, 0.06 * s, 0.5 * s], TRIM, [0.42 * s, 0, -0.8 * s]),
        part("FinR", "Box", [0.7 * s, 0.06 * s, 0.5 * s], TRIM, [-0.42 * s, 0, -0.8 * s]),
        part("FinTop", "Box", [0.06 * s, 0.6 * s, 0.5 * s], TRIM, [0, 0.36 * s, -0.8 * s]),
        part("Nozzle", "Cylinder", [0.42 * s, 0.2 * s, 0.42 * s], "#455A64", [0, 0, -1.03 * s], rotation=[90, 0, 0]),
        obj("Flame", position=[0, 0, -1.45 * s], components=[comp("ClipPlayer", clips=["Pulse"])], children=[
            part("Outer", "Cone", [0.5 * s, 0.8 * s, 0.5 * s], "#FF9800", rotation=[-90, 0, 0], unlit=True),
            part("Inner", "Cone", [0.28 * s, 0.5 * s, 0.28 * s], "#FFEB3B", [0, 0, 0.1 * s], rotation=[-90, 0, 0],
                 unlit=True)]),
    ])


def build_rocket():
    r = ROCKET
    # The rocket lies under the rider's seat (the rider straddles it); its object is animated.
    rocket = obj("Rocket", components=[comp("Animator", controller="rides_RocketFlight")], children=[
        obj("RocketMesh", position=[0, 0.5, 0.1], children=[rocket_model("Model")]),
        obj("Seat"),
        particle_burst("Exhaust", [0, 0.5, -1.6], count=14, speed=1.2, lifetime=0.5, gravity=0.5, size=0.2,
                       colors=["#FFFFFF", "#FFCC80", "#B0BEC5"], loop=True, active=True),
    ])
    flight = obj("RocketFlight", active=False, position=[0, 0, ROCKET_BOARD_Z],
                 children=[rocket])
    chase = obj("RocketFlightAnim", active=False, children=[
        obj("FlightCamera", position=[4.5, 3.0, ROCKET_BOARD_Z - 6.0], components=[
            comp("Camera", fieldOfView=62, depth=2),
            comp("FollowCamera", target=ref(f"{r}/RocketFlight/Rocket/Seat"), offset=[4.5, 2.6, -6.5], lookOffset=[0, 1.0, 1.5],
                 followSharpness=5.0)]),
        particle_burst("Stars", [0, 4.0, ROCKET_BOARD_Z + ROCKET_HOP / 2], count=30, speed=2.0, lifetime=2.0,
                       gravity=-0.5, colors=["#FFD54F", "#FFFFFF", "#FF80AB"], loop=True, active=True),
    ])
    pad = obj("LandPlatform", active=False, position=[0, 0, ROCKET_LAND_Z], children=[
        part("Pad", "Cylinder", [3.0, 0.08, 3.0], "#546E7A", [0, 0.04, 0]),
        part("Ring", "Cylinder", [2.4, 0.09, 2.4], "#FFD54F", [0, 0.045, 0], unlit=True),
        part("Centre", "Cylinder", [2.0, 0.1, 2.0], "#546E7A", [0, 0.05, 0]),
    ])
    offer_icon = [obj("Mini", rotation=[-60, 0, 0], children=[rocket_model("Rocket", scale=0.45)])]
    offer = obj("Offer", tag="Rocket", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[1.4, 1.8, 0.8]),
        comp("RocketLaunch",
             PlayerBoardPosition=ref(f"{r}/BoardAt"),
             LandPlatform=ref(f"{r}/LandPlatform"),
             PlayerLandPosition=ref(f"{r}/LandAt"),
             LandPuffParticles=ref(f"{r}/LandPuff"),
             RocketFlight=ref(f"{r}/RocketFlight"),
             RocketFlightAnimator=ref(f"{r}/RocketFlight/Rocket", "Animator"),
             RocketFlightParent=ref(f"{r}/RocketFlight/Rocket/Seat"),
             RocketFlightAnim=ref(f"{r}/RocketFlightAnim"),
             RocketMesh=ref(f"{r}/RocketFlight/Rocket/RocketMesh")),
    ], children=offer_look("Model", "ROCKET", "#EF5350", offer_icon))
    return obj("RocketRide", id=r, children=[
        offer,
        obj("BoardAt", position=[0, 0, ROCKET_BOARD_Z]),
        obj("LandAt", position=[0, 0, ROCKET_LAND_Z]),
        flight, chase, pad,
        particle_burst("LandPuff", [0, 0.4, ROCKET_LAND_Z], count=50, speed=3.0, lifetime=0.9, gravity=1.0,
                       size=0.3, colors=["#FFFFFF", "#ECEFF1", "#CFD8DC"], children=None),
    ])


def rocket_flight_clip():
    """Lift-off, an arc over the track with the nose up then down, and a landing beside the pad."""
    t = FLIGHT_TIME
    return {"length": t, "loop": False, "relative": True, "interpolation": "smooth", "curves": [
        {"path": "", "property": "position.y",
         "keys": [[0, 0], [0.35, 0.6], [t * 0.5, ROCKET_PEAK], [t * 0.88, 1.0], [t, 0]]},
        {"path": "", "property": "position.z",
         "keys": [[0, 0], [0.35, 0.2], [t * 0.5, ROCKET_HOP * 0.5], [t, ROCKET_HOP + 0.6]]},
        {"path": "", "property": "position.x", "keys": [[0, 0], [t * 0.6, ROCKET_SIDE * 0.4], [t, ROCKET_SIDE]]},
        {"path": "", "property": "rotation.x", "keys": [[0, 0], [0.35, -10], [t * 0.3, -35], [t * 0.5, 0],
                                                         [t * 0.8, 30], [t * 0.95, 8], [t, 0]]},
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [t * 0.5, -8], [t, 0]]},
    ]}


ROCKET_IDLE = {"length": 0.6, "loop": True, "relative": True, "interpolation": "smooth", "curves": [
    {"path": "", "property": "position.y", "keys": [[0, 0], [0.3, 0.06], [0.6, 0]]},
    {"path": "", "property": "rotation.z", "keys": [[0, -2], [0.3, 2], [0.6, -2]]},
]}

# Astride the rocket, arms up.
ROCKET_RIDE = {"length": 0.8, "loop": True, "relative": True, "interpolation": "smooth", "curves": [
    {"path": "LegL", "property": "rotation.x", "keys": [[0, -70], [0.8, -70]]},
    {"path": "LegR", "property": "rotation.x", "keys": [[0, -70], [0.8, -70]]},
    {"path": "LegL", "property": "rotation.z", "keys": [[0, -25], [0.8, -25]]},
    {"path": "LegR", "property": "rotation.z", "keys": [[0, 25], [0.8, 25]]},
    {"path": "ArmL", "property": "rotation.z", "keys": [[0, 140], [0.4, 155], [0.8, 140]]},
    {"path": "ArmR", "property": "rotation.z", "keys": [[0, -140], [0.4, -155], [0.8, -140]]},
]}


def controller(default, states):
    return {"parameters": [], "defaultState": default,
            "states": [{"name": name, "clip": clip} for name, clip in states]}


# [SECTION] Balloons

BALLOONS = "balloons"
BALLOON_COLORS = ["#E53935", "#FDD835", "#1E88E5", "#43A047", "#FB8C00", "#8E24AA", "#EC407A"]


def build_balloons():
    rng = random.Random(29)
    b = BALLOONS
    items = []
    for i in range(7):
        a = (i - 3) * 0.32
        top = [round(math.sin(a) * 1.3, 3), round(2.2 + math.cos(a) * 0.9 + rng.uniform(-0.1, 0.15), 3),
               round(rng.uniform(-0.2, 0.2), 3)]
        color = BALLOON_COLORS[i % len(BALLOON_COLORS)]
        # The string hangs from the knot to the tie at the group's origin, and leaves with the balloon.
        dx, dy, dz = -top[0], 0.2 - top[1] + 0.36, -top[2]
        string_len = math.sqrt(dx * dx + dy * dy + dz * dz)
        roll = math.degrees(math.atan2(dx, -dy))
        items.append(obj(f"Balloon{i}", position=top, components=[
            comp("Balloon", BalloonMoveUp=ref(f"{b}/Balloon{i}", "ConstantMover"),
                 timeToLerp=round(rng.uniform(0.18, 0.3), 3)),
            comp("ConstantMover", enabled=False,
                 velocity=[round(rng.uniform(-0.35, 0.35), 3), round(rng.uniform(1.7, 2.4), 3),
                           round(rng.uniform(-0.2, 0.3), 3)],
                 angularVelocity=[0, round(rng.uniform(-40, 40), 2), round(rng.uniform(-12, 12), 2)]),
        ], children=[
            part("Skin", "Sphere", [0.55, 0.66, 0.55], color, [0, 0, 0], shadow=True),
            part("Shine", "Sphere", [0.12, 0.18, 0.06], "#FFFFFF", [0.13, 0.12, 0.25], unlit=True),
            part("Knot", "Cone", [0.12, 0.1, 0.12], color, [0, -0.36, 0], rotation=[180, 0, 0]),
            part("String", "Cylinder", [0.015, string_len, 0.015], "#FAFAFA",
                 [dx / 2, -0.36 + dy / 2, dz / 2], rotation=[0, 0, round(roll, 2)]),
        ]))
    return obj("Balloons", id=b, components=[
        comp("BalloonController", BalloonMoveUps=refs([f"{b}/Balloon{i}" for i in range(7)], "Balloon"))],
        children=[part("Tie", "Sphere", [0.1, 0.1, 0.1], "#FAFAFA", [0, 0.2, 0]), *items])


def outputs():
    return {
        "templates/rides_escalator.json": build_escalator(),
        "templates/rides_rocket.json": build_rocket(),
        "templates/rides_balloons.json": build_balloons(),
        "anim/controllers/rides_RocketFlight.json": controller("Ready", [("Ready", "rides_RocketIdle"),
                                                                         ("RocketFlight", "rides_RocketFlight")]),
        "anim/controllers/rides_RocketRider.json": controller("Ride", [("Ride", "rides_RocketRide")]),
        "anim/clips/rides_RocketFlight.json": rocket_flight_clip(),
        "anim/clips/rides_RocketIdle.json": ROCKET_IDLE,
        "anim/clips/rides_RocketRide.json": ROCKET_RIDE,
    }
