"""The baby-raise finale: four flights of growing steps with landings (kid, teen, grown up), the
partners who join on the landings, the take-down tiles that lead to an exit door when the meter is
too low for the top, and the top with the final boy's three endings (2X, 3X, 5X) and the four
chosen actions."""

from dataclasses import replace

from scenegen import (Look, camera, comp, figure, figure_parts, heart, label, mesh, obj, part,
                      particle_burst, ref, refs, solid, trigger)

OUTPUT = "templates/babyraise_staircase.json"
ROOT = "staircase"

STEP = 0.7           # depth of one step
RISE = 0.3           # height of one step
STEPS = 4            # steps in a flight
LANDING_DEPTH = 4.0
SEGMENT = STEPS * STEP + LANDING_DEPTH   # one flight and its landing
FLIGHT_COLORS = ["#FFCDD2", "#F8BBD0", "#E1BEE7", "#D1C4E9"]
LANDINGS = [("KID", "#FF8A80"), ("TEEN", "#FF80AB"), ("GROWN UP", "#EA80FC")]
TOP_Y = len(FLIGHT_COLORS) * STEPS * RISE   # 4.8
TOP_CENTRE_Z = 32.0
# The final boy's three places; the 2X and 3X ones close enough to the 5X one that the final
# cameras frame all three on a tall phone screen.
PLACE_2X = (2.6, 30.0)
PLACE_3X = (-2.6, 30.0)
PLACE_5X = (0.0, 31.5)

BOY = Look(shirt="#00897B", pants="#263238", hair="#3E2723")
GIRL = Look(shirt="#7E57C2", pants="#7E57C2", hair="#3E2723", hair_style="long")
PARTNERS = [
    ("Partner1_Kid", 0.66, Look(shirt="#42A5F5", pants="#FFA000", hair="#3E2723")),
    ("Partner2_Teen", 0.86, Look(shirt="#7CB342", pants="#37474F", hair="#212121")),
    ("Partner3_Man", 1.0, Look(shirt="#8E24AA", pants="#263238", hair="#4E342E", body_extra=[
        part("Flower", "Sphere", [0.22, 0.22, 0.12], "#FF4081", [0.25, -0.05, 0.25])])),
]
# name, animator of the boy, of the girl, their distance, boy in a rig of its own
ACTIONS = [("Dance", "babyraise_ActDance", "babyraise_ActDance", 0.7, False),
           ("Kiss", "babyraise_ActKiss", "babyraise_ActKiss", 0.38, False),
           ("Kick", "babyraise_ActTumble", "babyraise_ActKick", 0.6, True),
           ("Cuddle", "babyraise_ActHug", "babyraise_ActHug", 0.3, False)]


def path(*parts):
    return "/".join((ROOT,) + parts)


def segment_start(n):
    """z where flight `n` (1-based) begins."""
    return (n - 1) * SEGMENT


def flight(n):
    z0 = segment_start(n)
    steps = []
    for i in range(STEPS):
        h = RISE * ((n - 1) * STEPS + i + 1)
        steps.append(solid(f"Step{i}", [5.0, h, STEP], FLIGHT_COLORS[n - 1],
                           [0.0, h / 2, z0 + STEP / 2 + STEP * i]))
    top = RISE * n * STEPS
    rails = [part(f"Rail{side}", "Box", [0.15, 0.9, 3.0], "#FFFFFF", [x, top, z0 + 1.4],
                  rotation=[-23, 0, 0]) for side, x in (("L", 2.6), ("R", -2.6))]
    return obj(f"Flight{n}", children=steps + rails)


def landing_trigger(y, z):
    return trigger("Landing", [5.0, 2.0, 0.4], [0, y + 1.0, z], "FinishInteraction")


def landing(n):
    title, color = LANDINGS[n - 1]
    z0 = segment_start(n)
    y = RISE * n * STEPS
    pots = []
    for side, x, flower in (("L", 2.2, "#FFEB3B"), ("R", -2.2, "#FF7043")):
        pots += [part(f"FlowerPot{side}", "Cylinder", [0.5, 0.5, 0.5], "#8D6E63",
                      [x, y + 0.25, z0 + 6.3]),
                 part(f"Flower{side}", "Sphere", [0.6, 0.6, 0.6], flower, [x, y + 0.75, z0 + 6.3])]
    return obj(f"Landing{n}", children=[
        solid("Floor", [5.0, y, LANDING_DEPTH], color, [0.0, y / 2, z0 + STEPS * STEP + 2.0]),
        landing_trigger(y, z0 + 4.0),
        label("Title", title, [-1.6, y + 2.4, z0 + 3.8]),
        *pots,
    ])


def top_platform():
    z0 = segment_start(4) + STEPS * STEP
    depth = 14.0
    return obj("TopPlatform", children=[
        solid("Floor", [16.0, TOP_Y, depth], "#B388FF", [0.0, TOP_Y / 2, z0 + depth / 2]),
        landing_trigger(TOP_Y, segment_start(4) + 4.0),
        label("Title", "TOP", [-7.1, TOP_Y + 2.4, segment_start(4) + 3.8]),
    ])


def partners():
    out = []
    for n, (name, scale, look) in enumerate(PARTNERS, start=1):
        y, z = RISE * n * STEPS, segment_start(n) + 3.95
        out.append(figure(name, look, position=[2.1, y, z], rotation=[0, -90, 0], scale=scale,
                          animator="babyraise_Walker", components=[
                              comp("MovetoTargetGeneric", enabled=False, timeToLerp=1.1,
                                   target=ref(path("Partners", f"Meet{n}")))]))
        out.append(obj(f"Meet{n}", position=[0.95, y, z - 0.6]))
    return obj("Partners", children=out)


def exit_door(y, z):
    """The way out after a take-down: a heart gate with its stop trigger and a path."""
    return obj("ExitDoor", active=False, position=[0, y, z], children=[
        part("PostL", "Box", [0.4, 3.0, 0.4], "#FF4081", [1.3, 1.5, 0], shadow=True),
        part("PostR", "Box", [0.4, 3.0, 0.4], "#FF4081", [-1.3, 1.5, 0], shadow=True),
        part("Lintel", "Box", [3.0, 0.4, 0.4], "#FF4081", [0, 3.1, 0]),
        heart("Heart", 0.6, "#FF1744", [0, 3.7, 0], clip="Pulse"),
        label("Sign", "HAPPY LIFE", [0, 4.5, 0], height=0.45),
        trigger("StageStop", [5, 2, 0.4], [0, 1.0, -1.2], "StageStop"),
        solid("PathOn", [3.0, 0.3, 8.0], "#FFE082", [0, -0.15, 4.0]),
    ])


def take_down(n):
    """After landing `n` the stairs above go away and tiles fly in as a path down."""
    here = ("TakeDowns", f"TakeDown{n}")
    y = RISE * n * STEPS
    z0 = segment_start(n + 1)
    tiles, slots = [], []
    for i in range(3):
        z = z0 + 1.5 + 3.0 * i
        tiles.append(obj(f"Tile{i}", position=[9.0 if i % 2 == 0 else -9.0, y - 3.0, z],
                         components=[
                             mesh("Box", [3.0, 0.3, 3.0], "#FFE082"),
                             comp("BoxCollider", size=[3.0, 0.3, 3.0]),
                             comp("MovetoTargetGeneric", enabled=False, timeToLerp=0.9,
                                  initialWait=0.15 * i, target=ref(path(*here, f"Slot{i}")))],
                         children=[part("Heart", "Sphere", [0.5, 0.05, 0.5], "#FF80AB",
                                        [0, 0.16, 0], unlit=True)]))
        slots.append(obj(f"Slot{i}", position=[0, y - 0.15, z]))
    above = ([f"Flight{k}" for k in range(n + 1, 5)] + [f"Landing{k}" for k in range(n + 1, 4)]
             + ["TopPlatform", "Top"])
    return obj(f"TakeDown{n}", components=[comp(
        "TakeStairsDown", ToDeactivate=refs([path(a) for a in above]),
        ExitToDoor=ref(path(*here, "ExitDoor")),
        AllStairs=refs([path(*here, f"Tile{i}") for i in range(3)], "MovetoTargetGeneric"))],
        children=tiles + slots + [exit_door(y, z0 + 8.2)])


def place(mult, color, position):
    """Where the final boy ends for a multiplier: a pad, a sign and the trigger he arrives in."""
    return obj(f"Place{mult}", position=position, children=[
        part("Pad", "Cylinder", [2.2, 0.06, 2.2], color, [0, 0.04, 0], unlit=True),
        part("Ring", "Cylinder", [2.5, 0.04, 2.5], "#FFFFFF", [0, 0.02, 0], unlit=True),
        label("Sign", mult, [0, 3.3, 0.6], color=color, height=1.0),
        trigger("Arrive", [1.0, 2.0, 1.0], [0, 1.0, 0], "FinishInteraction"),
    ])


def chosen_action(name, boy_anim, girl_anim, gap, boy_rig):
    girl = figure("Girl", GIRL_SKIRT, position=[0, 0, gap], rotation=[0, 180, 0], animator=girl_anim)
    boy = figure("Boy", BOY, position=[0, 0, -gap], animator=boy_anim, rig="Rig" if boy_rig else None)
    return obj(f"ChooseAction_{name}", active=False, position=[0, TOP_Y, TOP_CENTRE_Z],
               children=[boy, girl, label("Title", name.upper(), [0, 2.7, 0], height=0.5)])


def skirt(color):
    return part("Skirt", "Cone", [0.75, 0.5, 0.7], color, [0, -0.36, 0])


GIRL_SKIRT = replace(GIRL, body_extra=[skirt(GIRL.shirt)])


def top():
    top_ref = lambda *p: ref(path("Top", *p))  # noqa: E731
    kisser = Look(shirt="#EC407A", pants="#EC407A", hair="#FFB300", hair_style="long",
                  body_extra=[skirt("#EC407A")])
    x2, z2 = PLACE_2X
    x3, z3 = PLACE_3X
    balloons = [part(f"Balloon{i}", "Sphere", [0.45, 0.55, 0.45], c, [x2 + dx, y, z2 + 1.0])
                for i, (dx, y, c) in enumerate([(-0.5, 9.2, "#FF5252"), (0.0, 9.5, "#FFEB3B"),
                                                (0.5, 9.1, "#40C4FF"), (0.9, 9.4, "#69F0AE")])]
    final_boy = obj("FinalAdultBoy", position=[0, TOP_Y, 26.5], components=[
        comp("Animator", controller="babyraise_FinalBoy"),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", enabled=False, center=[0, 0.9, 0], radius=0.35, height=1.7),
        comp("MovetoTargetGeneric", enabled=False, timeToLerp=1.6, target=top_ref("Place5X")),
        comp("FinalBoyInteraction", enabled=False,
             BoyMeshes=[top_ref("Holder", "FinalAdultBoy", "Rig")],
             BoyFinalPos_2X=top_ref("Place2X"), BoyFinalPos_3X=top_ref("Place3X"),
             BoyFinalPos_5X=top_ref("Place5X"), FinalBoyCam=top_ref("FinalBoyCam"),
             Girl3XKisser=ref(path("Top", "Girl3XKisser"), "Animator"),
             KissHearts=top_ref("KissHearts"), Girl5X=top_ref("Girl5X"),
             WinParticle_2X=top_ref("WinParticle_2X"), WinParticle_3X=top_ref("WinParticle_3X"),
             WinParticle_5X=top_ref("WinParticle_5X"),
             **{f"ChooseAction_{a[0]}": top_ref(f"ChooseAction_{a[0]}") for a in ACTIONS}),
    ], children=[obj("Rig", children=figure_parts(replace(BOY, body_extra=[
        part("Bowtie", "Box", [0.18, 0.08, 0.04], "#FFD600", [0, 0.16, 0.17])])))])
    return obj("Top", children=[
        place("2X", "#FFD600", [x2, TOP_Y, z2]),
        place("3X", "#FF4081", [x3, TOP_Y, z3]),
        place("5X", "#7C4DFF", [PLACE_5X[0], TOP_Y, PLACE_5X[1]]),
        obj("Balloons2X", children=balloons),
        particle_burst("WinParticle_2X", [x2, 7.3, z2], count=60, speed=5,
                       colors=["#FFD600", "#FF5252", "#40C4FF", "#69F0AE"]),
        figure("Girl3XKisser", kisser, position=[x3, TOP_Y, z3 + 0.9], rotation=[0, 180, 0],
               animator="babyraise_Girl"),
        particle_burst("KissHearts", [x3, 7.8, z3 + 0.4], count=20, speed=2.0, lifetime=1.4,
                       gravity=0.8, size=0.22, colors=["#FF4081", "#FF80AB"], loop=True,
                       children=[heart("Heart", 0.54, "#FF1744", [0, 0, 0], clip="babyraise_Float")]),
        particle_burst("WinParticle_3X", [x3, 7.3, z3], count=50, speed=4,
                       colors=["#FF4081", "#FFFFFF", "#FF80AB"]),
        figure("Girl5X", GIRL_SKIRT, position=[0, TOP_Y, 32.5], rotation=[0, 180, 0],
               animator="babyraise_Girl"),
        *[chosen_action(*a) for a in ACTIONS],
        particle_burst("WinParticle_5X", [0, 7.6, TOP_CENTRE_Z], count=70, speed=5,
                       colors=["#7C4DFF", "#FFD600", "#FFFFFF", "#FF4081"]),
        obj("Holder", children=[final_boy]),
        obj("BoySpotlight", position=[0, 4.83, 26.5],
            components=[comp("BabyChasePos", target=top_ref("Holder", "FinalAdultBoy"))],
            children=[part("Light", "Cylinder", [1.5, 0.02, 1.5], "#FFF59D", unlit=True)]),
        obj("Stair4XToOff", position=[0, TOP_Y, 25.4], children=[
            part("PostL", "Cylinder", [0.15, 0.6, 0.15], "#FFD54F", [2.4, 0.6, 0]),
            part("PostR", "Cylinder", [0.15, 0.6, 0.15], "#FFD54F", [-2.4, 0.6, 0]),
            part("Rope", "Cylinder", [0.1, 2.4, 0.1], "#C2185B", [0, 1.05, 0], rotation=[0, 0, 90]),
            part("Board", "Box", [5.5, 2.4, 0.15], "#5E35B1", [0, 3.2, 1.2]),
            label("BoardText", "WHO IS THE ONE?", [0, 3.2, 1.0], height=0.5),
        ]),
        # Far enough back to frame all three places at 540 x 960 as on a wide screen.
        camera("ChoicesShowCam", [0, 12.0, 17.5], [32, 0, 0], 60),
        camera("FinalBoyCam", [0, 10.5, 19.0], [27, 0, 0], 60),
    ])


def build():
    children = []
    for n in range(1, 5):
        children.append(flight(n))
        if n <= len(LANDINGS):
            children.append(landing(n))
    children += [top_platform(), partners(),
                 obj("TakeDowns", children=[take_down(n) for n in range(1, 4)]), top()]
    return obj("Staircase", id=ROOT, children=children)
