"""The fortune wheel's panel: a prize wheel of eight coloured sectors with their labels and
pictures, pegs on the sector edges, a ring of lights with a gap over the stand, the pointer at the
top, seen by the panel's own camera; over it the cash, the status line, the spin button, the back
button and the win panel. The level HUD places it as its spin panel."""

import math

from scenegen import comp, obj, ref, refs
from scenegen.ui import CIRCLE, CLEAR, at, bold, button, deco, image, label, node, pill, pill_button, rounded, stretch

OUTPUT = "templates/hud_fortune_wheel.json"

FW = "FortuneWheel"
GOLD, PINK, PURPLE, TEAL, ORANGE = "#FFC93C", "#FF6FA3", "#7C5CFF", "#27C3A9", "#FF8A3D"
CARD, DIM = "#2B2345F0", "#140C26B8"

# Label, cash, sector colour, picture. "lost" loses; "5000" is the jackpot.
PRIZES = [
    ("100", 100, "#FF5A5F", "wheel_coin"),
    ("lost", 0, "#5B5870", "wheel_lost"),
    ("250", 250, "#3DDC97", "wheel_coin"),
    ("500", 500, "#4DA3FF", "wheel_coin"),
    ("100", 100, "#FF8A3D", "wheel_coin"),
    ("5000", 5000, "#FFC93C", "hud_star"),
    ("250", 250, "#B46CFF", "wheel_coin"),
    ("lost", 0, "#5B5870", "wheel_lost"),
]
LIGHTS = 29  # with the seven empty slots of the gap, one every 10 degrees

# The rig sits far below the level so its camera sees nothing of it.
RIG = [0, -300, 0]
DISTANCE = 15.0          # camera to wheel
FOV = 60.0
CENTRE_Y = 1.6           # the wheel above the camera's axis (room for the buttons below)
R = 3.4                  # sectors
RIM = 3.85               # the gold rim
LIGHT_R = 3.62
PEG_R = 3.22
REF_H = 1920
PX_PER_UNIT = REF_H / (2 * DISTANCE * math.tan(math.radians(FOV / 2)))


def screen_y(world_y):
    """Reference pixels from the bottom of the screen of a height in the rig."""
    return REF_H / 2 + world_y * PX_PER_UNIT


def sprite(name, texture, size, position, color="#FFFFFF", *, components=(), active=None, rotation=None, billboard=None):
    return obj(name, position=position, active=active, rotation=rotation, components=[
        comp("SpriteRenderer", sprite=texture, color=color, size=list(size), billboard=billboard), *components])


def sector(i, label_text, color, picture):
    half = math.radians(180 / len(PRIZES))
    # Children in this order: the picture must stay the fifth.
    return obj(f"Sector{i}", id=f"sector{i}", components=[
        comp("WheelPart", spRend=ref(f"sector{i}/Face", "SpriteRenderer"), valueText=ref(f"sector{i}/Value", "Label3D"),
             pointCollider=ref(f"sector{i}/Peg", "CircleCollider2D")),
        # Across the outer part of the sector, where the pointer reaches.
        comp("BoxCollider2D", isTrigger=True, offset=[0, R - 0.45], size=[round(2 * (R - 0.45) * math.sin(half) * 0.96, 3), 0.8]),
    ], children=[
        sprite("Face", "wheel_sector8", [2 * R, 2 * R], [0, 0, 0], color),
        obj("Value", position=[0, R * 0.68, -0.08], components=[
            comp("Label3D", text=label_text, color="#FFFFFF" if label_text == "lost" else "#2B2345",
                 worldHeight=0.5 if len(label_text) < 4 else 0.42)]),
        sprite("Peg", CIRCLE, [0.18, 0.18],
               [round(-PEG_R * math.sin(half), 4), round(PEG_R * math.cos(half), 4), -0.06], "#FFFFFF",
               components=[comp("CircleCollider2D", radius=0.09), comp("DotForSound")]),
        obj("Divider", position=[round(-R / 2 * math.sin(half), 4), round(R / 2 * math.cos(half), 4), -0.02],
            rotation=[0, 0, round(math.degrees(half), 3)],
            components=[comp("MeshRenderer", mesh="Box", size=[0.05, R, 0.01], materials=[{"color": "#FFFFFF", "unlit": True}])]),
        # Upright whichever way the wheel stands, like the labels.
        sprite("Picture", picture, [0.78, 0.78], [0, R * 0.4, -0.08], billboard=True),
    ])


def lights():
    return [obj(f"Light{i:02d}", components=[comp("DotLight", spRend=ref(f"light{i:02d}", "SpriteRenderer"))], children=[
        obj("Bulb", id=f"light{i:02d}", position=[0, LIGHT_R, -0.05],
            components=[comp("SpriteRenderer", sprite="wheel_dot_off", size=[0.3, 0.3])])]) for i in range(LIGHTS)]


def rig():
    confetti = ["#FFD23F", "#EE4266", "#3BCEAC", "#7C5CFF", "#FFFFFF"]
    return obj("WheelRig", position=RIG, children=[
        obj("WheelCamera", position=[0, 0, -DISTANCE], components=[comp("Camera", fieldOfView=FOV, depth=5)]),
        sprite("Backdrop", "", [60, 60], [0, 0, 6], "#3B2A6B"),
        sprite("Glow", "radial", [16, 16], [0, CENTRE_Y, 5], "#9B7BFFCC"),
        obj("Wheel", position=[0, CENTRE_Y, 0], children=[
            # The stand in the gap of the lights.
            obj("Stand", position=[0, -RIM - 0.5, 0.6], components=[
                comp("MeshRenderer", mesh="Box", size=[1.2, 1.6, 0.4], materials=[{"color": "#8A5A00", "unlit": True}])],
                children=[obj("Foot", position=[0, -0.9, 0], components=[
                    comp("MeshRenderer", mesh="Box", size=[3.2, 0.45, 0.5], materials=[{"color": "#A86B34", "unlit": True}])])]),
            sprite("Rim", CIRCLE, [2 * RIM, 2 * RIM], [0, 0, 0.3], "#FFB300"),
            sprite("RimInner", CIRCLE, [2 * (R + 0.12), 2 * (R + 0.12)], [0, 0, 0.2], "#7A3E00"),
            obj("Rotor", id="wheelToRotate", children=[
                obj("Sectors", id="wheelParts", children=[sector(i, *p[:1], p[2], p[3]) for i, p in enumerate(PRIZES)]),
                sprite("Hub", CIRCLE, [1.2, 1.2], [0, 0, -0.1], GOLD),
                sprite("HubCap", CIRCLE, [0.6, 0.6], [0, 0, -0.12], "#FFF3C4"),
            ]),
            # The gap (slots 7 to 13) turned to the bottom, over the stand.
            obj("Lights", id="lightsParent", rotation=[0, 0, -80], children=lights()),
            obj("Pointer", position=[0, RIM - 0.1, -0.3], components=[comp("CircleCollider2D", offset=[0, -0.5], radius=0.1)],
                children=[
                    obj("Tip", position=[0, -0.1, 0], rotation=[180, 0, 0], components=[
                        comp("MeshRenderer", mesh="Cone", size=[0.75, 0.95, 0.3], materials=[{"color": "#E53935", "unlit": True}])]),
                    obj("Cap", position=[0, 0.35, -0.05], components=[
                        comp("MeshRenderer", mesh="Sphere", size=[0.5, 0.5, 0.3], materials=[{"color": GOLD, "unlit": True}])])]),
        ]),
        *[obj(f"Confetti{k}", id=f"confetti{k}", active=False, position=[x, CENTRE_Y + y, -1],
              components=[comp("ParticleBurst", count=40, speed=5.0, lifetime=1.6, gravity=-5.0, particleSize=0.16,
                               colors=confetti)])
          for k, (x, y) in enumerate([(-2.6, 2.8), (2.6, 2.8), (0, -1.0)])],
    ])


def ad_tag():
    return node("VideoIcon", at((1, 1), (0.5, 0.5), (120, 64), (-40, -10)), id="videoIcon", active=False, children=[
        *pill("#FFB020", 64), label("Label", bold("AD"), 38, color="#3A2300")])


def win_panel():
    centre = lambda size, pos: at((0.5, 0.5), (0.5, 0.5), size, pos)  # noqa: E731
    return node("WinPanel", stretch(), image(DIM, raycast=True), id="winPanel", active=False, children=[
        node("Card", centre((920, 1000), (0, 40)), image(CLEAR), children=[
            *rounded(CARD, 96),
            label("Title", bold("YOU WON!"), 84, at((0.5, 1), (0.5, 1), (860, 120), (0, -40)), color=GOLD),
            node("Glow", centre((420, 420), (0, 150)), deco("#FFC93C66", sprite="radial")),
            node("Picture", centre((260, 260), (0, 150)), image("#FFFFFF", sprite="wheel_coin"), id="winImage"),
            node("JackPot", centre((300, 300), (0, 150)), image("#FFFFFF", sprite="hud_star"), id="winJackpot", active=False),
            label("Text", "", 56, centre((860, 170), (0, -80)), id="winText"),
            pill_button("DoubleRewardButton", centre((620, 150), (0, -250)), PURPLE, "x2 CASH", 60, "spinRoot", FW,
                        "WatchVideoSpinReward", id="doubleButton", extra=[
                            node("AdTag", at((1, 1), (0.5, 0.5), (110, 60), (-36, -8)), children=[
                                *pill("#FFB020", 60), label("Label", bold("AD"), 34, color="#3A2300")])]),
            pill_button("ClaimButton", centre((420, 110), (0, -400)), "#FFFFFF26", "Claim", 50, "spinRoot", FW,
                        "GiveReward", id="claimButton"),
            pill_button("TryAgainButton", centre((420, 110), (0, -400)), TEAL, "Try again", 50, "spinRoot", FW,
                        "onClickSpinNow", id="tryAgain", active=False),
        ])])


def ui():
    bottom = lambda size, y: at((0.5, 0), (0.5, 0.5), size, (0, y))  # noqa: E731
    status_y = screen_y(CENTRE_Y - RIM - 1.9)
    return [
        label("Title", bold("LUCKY SPIN"), 96, at((0.5, 1), (0.5, 1), (900, 140), (0, -150)), color=GOLD),
        pill_button("BackBtn", at((0, 1), (0, 1), (180, 110), (40, -40)), "#FFFFFF33", "BACK", 44, "spinRoot", FW,
                    "BackPressed", id="backBtn"),
        node("Currency", at((1, 1), (1, 1), (340, 100), (-40, -44)), id="currency", active=False, children=[
            *pill("#2B234599", 100),
            node("Coin", at((0, 0.5), (0, 0.5), (80, 80), (10, 0)), deco("#FFFFFF", sprite="wheel_coin")),
            label("CoinsText", "0", 56, stretch((-130, 0), (20, 0)), align="MiddleRight", id="coinsText")]),
        node("CoinsAnim", at((1, 1), (0.5, 0.5), (110, 110), (-360, -94)), deco("#FFFFFF", sprite="wheel_coin"),
             comp("ClipPlayer", clips=["Pulse"], playAutomatically=True), id="coinsAnim", active=False),
        label("Status", "Spin And Win", 60, bottom((980, 100), status_y), color="#FFFFFF", id="statusText"),
        node("Selected", bottom((440, 120), status_y), children=[
            node("Picture", at((0, 0.5), (0, 0.5), (110, 110)), image("#FFFFFF", sprite="wheel_coin"), id="selectedImage",
                 active=False),
            label("Label", "", 80, stretch((-140, 0), (70, 0)), color=GOLD, id="selectedText")]),
        node("Shine", bottom((760, 300), 330), deco("#FFC93C55", sprite="radial"), id="shine"),
        # One rounded image as the button's own look, so a locked button shows greyed out.
        button("SpinButton", bottom((560, 170), 330), "spinRoot", FW, "onClickSpinNow", id="spinButton",
               pressed_scale=0.94, look=comp("Image", color=PINK, cornerRadius=85),
               children=[label("Label", bold("SPIN"), 76, stretch((-16, -16))), ad_tag()]),
        node("Arrow", at((0.5, 0), (0.5, 0.5), (96, 96), (330, 330)), deco("#FFFFFFF0", sprite=CIRCLE),
             comp("ClipPlayer", clips=["Pulse"], playAutomatically=True), id="arrow", children=[
                 node("Finger", at((0, 0.5), (1, 0.5), (70, 40), (24, 0)), deco("#FFFFFFF0", sprite="hud_rounded"))]),
        win_panel(),
    ]


def build():
    curve = [{"time": 0, "value": 0, "interpolation": "Smooth", "outTangent": 3, "explicitTangents": True},
             {"time": 1, "value": 1, "inTangent": 0, "explicitTangents": True}]
    wheel = comp(FW, prizes=[p[0] for p in PRIZES], prizesRewardVal=[p[1] for p in PRIZES],
                 winParticles=refs([f"confetti{k}" for k in range(3)]), BackBtn=ref("backBtn"),
                 tingSound="wheel_tick", speedMultiplier=4, duration=5, timedTurn=True, availableTurn=True,
                 coinsTurn=True, cost=300, illuminatiDots=["wheel_dot_off", "wheel_dot_on"], animationCurve=curve,
                 spinButton=ref("spinButton", "Button"), Arrow=ref("arrow"), Shine=ref("shine"), VideoIcon=ref("videoIcon"),
                 CoinsAnim=ref("coinsAnim"), currencyObj=ref("currency"), coinsText=ref("coinsText", "Text"),
                 selectedText=ref("selectedText", "Text"), selectedImage=ref("selectedImage", "Image"),
                 timer4Spin=ref("freeSpinTimer", "TimerForSpin"), wheelToRotate=ref("wheelToRotate"),
                 wheelPartsParent=ref("wheelParts"), lightsParent=ref("lightsParent"), winPanel=ref("winPanel"),
                 DoubleRewardButton=ref("doubleButton"), TryAgainButton=ref("tryAgain"),
                 winPanalText=ref("winText", "Text"), winPanalImage=ref("winImage", "Image"),
                 winPanalJackPotImage=ref("winJackpot", "Image"))
    return obj("SpinPanel", id="spinRoot", components=[comp("Canvas", referenceResolution=[1080, 1920], sortOrder=20), wheel],
               children=[
                   obj("FreeSpinTimer", id="freeSpinTimer",
                       components=[comp("TimerForSpin", enabled=False, timerText=ref("statusText", "Text"), time=[0, 30, 0])]),
                   rig(), *ui()])
