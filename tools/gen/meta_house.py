"""The meta scene "MetaGame" (scene 11): a house on a lawn whose rooms the player builds by walking
onto build pads, a yard with an ATM pad, the exit gate in the front fence and a garden gate.

The house is a cut-away dollhouse seen from above and behind: low front walls, a corridor up the
middle from the front door, two rooms on each side. Each room starts as a building site (boxes,
a cone, a sign) and fills with furniture stage by stage; the first stage object of a two-stage
room is the room half furnished, the second the whole room. The first child of every stage is its
build effect (a confetti burst), hidden when a saved stage is restored.

Rooms (price per stage in cash, or a rewarded ad):
  LivingRoom  cash 300, one stage       the guided first room, left front
  Kitchen     cash 250, two stages      right front
  Bedroom     rewarded ad, one stage    left back
  KidsRoom    cash 400, two stages      right back
  ATM         rewarded ad, pays cash    in the yard

In the yard stand four rewarded rides (skate shoes, a skateboard, two gyro scooters; one of them,
in turn each visit, beside the walk to the house), the cash-fall button waits beside the exit
button, and the A/B flag picks one of two bonus doors on the lawn or none (tools/gen/_meta_rides.py).
"""

from gen import _meta_rides as rides
from scenegen import Look, comp, obj, part, ref, refs
from scenegen.figures import figure_parts
from scenegen.shapes import box_collider, label, mesh, particle_burst
from scenegen.ui import at, bold, button, deco, node, pill, text

SCENE = "scenes/meta.json"

START = [0.0, 0.0, -4.5]
EXIT_Z = -11.0
FLOOR_Y = 0.02
WALL_H = 1.5
FRONT_WALL_H = 0.45
DOOR_HALF = 3.0  # half the front door's width

WOOD = "#C68B59"
WOOD_DARK = "#8D5A3B"
WHITE = "#FAFAFA"
CASH_GREEN = "#43A047"
AD_PURPLE = "#8E44AD"

# name, pref, centre (x, z), floor colour, wall colour, payment, stages
ROOMS = [
    ("LivingRoom", "LivingRoom", (-4.0, 2.0), "#E8C9A0", "#FFD6E5", ("cash", 300), 1),
    ("Kitchen", "Kitchen", (4.0, 2.0), "#DDE7EE", "#FFF3C4", ("cash", 250), 2),
    ("Bedroom", "Bedroom", (-4.0, 10.0), "#D7C4E8", "#C9E4FF", ("ad", 0), 1),
    ("KidsRoom", "KidsRoom", (4.0, 10.0), "#C8E6C9", "#FFE0B2", ("cash", 400), 2),
]
ROOM_W, ROOM_D = 6.0, 7.6   # inner size of a room
# Pads sit on the corridor side of their room, the front rooms' further in, so that no straight
# walk between a back room, the door and the gate crosses another room's pad.
PAD_OFFSET_FRONT, PAD_OFFSET_BACK = 1.4, 2.5


def pos(x, y, z):
    return [round(x, 4), round(y, 4), round(z, 4)]


def box(name, size, color, position, **kw):
    return part(name, "Box", size, color, position, shadow=True, **kw)


# [SECTION] Furniture, built from primitives around a local origin on the floor

def sofa(name, at_, color="#E57373", rotation=None):
    return obj(name, position=at_, rotation=rotation, children=[
        box("Seat", [2.2, 0.45, 0.9], color, [0, 0.25, 0]),
        box("Back", [2.2, 0.7, 0.25], color, [0, 0.7, -0.35]),
        box("ArmL", [0.25, 0.6, 0.9], color, [1.1, 0.4, 0]),
        box("ArmR", [0.25, 0.6, 0.9], color, [-1.1, 0.4, 0]),
        part("CushionL", "Box", [0.9, 0.15, 0.7], "#FFCDD2", [0.5, 0.52, 0.05]),
        part("CushionR", "Box", [0.9, 0.15, 0.7], "#FFCDD2", [-0.5, 0.52, 0.05]),
    ])


def table(name, at_, top=WOOD, size=(1.4, 0.5, 0.8), legs=WOOD_DARK):
    w, h, d = size
    lx, lz = w / 2 - 0.08, d / 2 - 0.08
    return obj(name, position=at_, children=[
        box("Top", [w, 0.08, d], top, [0, h, 0]),
        *[part(f"Leg{i}", "Box", [0.08, h, 0.08], legs, [sx * lx, h / 2, sz * lz])
          for i, (sx, sz) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)])],
    ])


def chair(name, at_, color="#FFB74D", rotation=None):
    return obj(name, position=at_, rotation=rotation, children=[
        box("Seat", [0.5, 0.08, 0.5], color, [0, 0.45, 0]),
        box("Back", [0.5, 0.55, 0.08], color, [0, 0.75, -0.21]),
        *[part(f"Leg{i}", "Box", [0.06, 0.45, 0.06], WOOD_DARK, [sx * 0.2, 0.22, sz * 0.2])
          for i, (sx, sz) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)])],
    ])


def lamp(name, at_, shade="#FFF59D"):
    return obj(name, position=at_, children=[
        part("Base", "Cylinder", [0.35, 0.05, 0.35], "#5D4037", [0, 0.03, 0]),
        part("Pole", "Cylinder", [0.06, 1.3, 0.06], "#5D4037", [0, 0.68, 0]),
        part("Shade", "Cone", [0.5, 0.4, 0.5], shade, [0, 1.45, 0], unlit=True),
    ])


def rug(name, at_, color, size=(2.6, 1.8)):
    return part(name, "Box", [size[0], 0.02, size[1]], color, pos(at_[0], 0.03, at_[2]))


def tv(name, at_):
    return obj(name, position=at_, children=[
        box("Stand", [1.6, 0.5, 0.45], WOOD_DARK, [0, 0.25, 0]),
        box("Screen", [1.4, 0.8, 0.08], "#263238", [0, 0.95, 0]),
        part("Picture", "Box", [1.25, 0.66, 0.02], "#4FC3F7", [0, 0.95, -0.05], unlit=True),
    ])


def plant(name, at_):
    return obj(name, position=at_, children=[
        part("Pot", "Cylinder", [0.4, 0.4, 0.4], "#D84315", [0, 0.2, 0]),
        part("Leaves", "Sphere", [0.7, 0.8, 0.7], "#43A047", [0, 0.8, 0]),
    ])


def bed(name, at_, blanket="#7986CB", size=(1.8, 2.2)):
    w, d = size
    return obj(name, position=at_, children=[
        box("Frame", [w, 0.4, d], WOOD, [0, 0.2, 0]),
        box("Mattress", [w - 0.1, 0.2, d - 0.1], WHITE, [0, 0.5, 0]),
        box("Blanket", [w, 0.08, d * 0.6], blanket, [0, 0.62, -d * 0.18]),
        box("Headboard", [w, 1.0, 0.12], WOOD_DARK, [0, 0.5, d / 2]),
        part("PillowL", "Capsule", [0.6, 0.15, 0.3], WHITE, [w * 0.22, 0.68, d / 2 - 0.3],
             rotation=[0, 0, 90]),
        part("PillowR", "Capsule", [0.6, 0.15, 0.3], WHITE, [-w * 0.22, 0.68, d / 2 - 0.3],
             rotation=[0, 0, 90]),
    ])


def wardrobe(name, at_, color="#A1887F"):
    return obj(name, position=at_, children=[
        box("Body", [1.5, 2.0, 0.6], color, [0, 1.0, 0]),
        part("Split", "Box", [0.03, 1.9, 0.02], WOOD_DARK, [0, 1.0, -0.31]),
        part("KnobL", "Sphere", [0.08, 0.08, 0.08], "#FFD54F", [0.1, 1.0, -0.32]),
        part("KnobR", "Sphere", [0.08, 0.08, 0.08], "#FFD54F", [-0.1, 1.0, -0.32]),
    ])


def nightstand(name, at_):
    return obj(name, position=at_, children=[
        box("Body", [0.5, 0.5, 0.45], WOOD, [0, 0.25, 0]),
        part("LampBase", "Cylinder", [0.15, 0.25, 0.15], "#FFFFFF", [0, 0.62, 0]),
        part("LampShade", "Cone", [0.3, 0.25, 0.3], "#FFCC80", [0, 0.85, 0], unlit=True),
    ])


def counter(name, at_, length=3.0):
    return obj(name, position=at_, children=[
        box("Cabinets", [length, 0.9, 0.65], WHITE, [0, 0.45, 0]),
        box("Worktop", [length + 0.05, 0.06, 0.7], "#90A4AE", [0, 0.93, 0]),
        part("Sink", "Box", [0.6, 0.04, 0.4], "#CFD8DC", [length / 4, 0.97, 0]),
        part("Tap", "Cylinder", [0.05, 0.3, 0.05], "#B0BEC5", [length / 4, 1.1, 0.22]),
    ])


def fridge(name, at_):
    return obj(name, position=at_, children=[
        box("Body", [0.8, 1.9, 0.7], "#ECEFF1", [0, 0.95, 0]),
        part("Line", "Box", [0.78, 0.03, 0.02], "#90A4AE", [0, 1.3, -0.36]),
        part("Handle", "Box", [0.05, 0.35, 0.05], "#78909C", [0.3, 1.0, -0.38]),
    ])


def stove(name, at_):
    return obj(name, position=at_, children=[
        box("Body", [0.8, 0.9, 0.65], "#455A64", [0, 0.45, 0]),
        *[part(f"Ring{i}", "Cylinder", [0.2, 0.02, 0.2], "#FF7043", [x, 0.91, z], unlit=True)
          for i, (x, z) in enumerate([(0.18, 0.15), (-0.18, 0.15), (0.18, -0.15), (-0.18, -0.15)])],
        part("Pot", "Cylinder", [0.28, 0.2, 0.28], "#B0BEC5", [0.18, 1.02, 0.15]),
    ])


def crib(name, at_):
    bars = [part(f"Bar{i}", "Cylinder", [0.04, 0.6, 0.04], WHITE, [-0.55 + i * 0.22, 0.7, -0.4])
            for i in range(6)]
    return obj(name, position=at_, children=[
        box("Base", [1.3, 0.4, 0.9], WHITE, [0, 0.4, 0]),
        part("Mattress", "Box", [1.2, 0.1, 0.8], "#F8BBD0", [0, 0.65, 0]),
        box("RailBack", [1.3, 0.06, 0.06], WHITE, [0, 1.0, 0.42]),
        box("RailFront", [1.3, 0.06, 0.06], WHITE, [0, 1.0, -0.42]),
        *bars,
        part("Teddy", "Sphere", [0.25, 0.28, 0.25], "#A1887F", [0.3, 0.82, 0.1]),
    ])


def toy_box(name, at_):
    return obj(name, position=at_, children=[
        box("Box", [0.9, 0.5, 0.6], "#4FC3F7", [0, 0.25, 0]),
        part("Ball", "Sphere", [0.3, 0.3, 0.3], "#E53935", [0.2, 0.6, 0]),
        part("Block", "Box", [0.22, 0.22, 0.22], "#FDD835", [-0.2, 0.58, 0.05]),
    ])


def bookshelf(name, at_):
    books = [part(f"Book{i}", "Box", [0.12, 0.3, 0.22], c, [-0.45 + i * 0.15, y, 0])
             for i, (c, y) in enumerate([("#E53935", 0.62), ("#1E88E5", 0.62), ("#FDD835", 0.62),
                                         ("#43A047", 1.22), ("#8E24AA", 1.22), ("#FB8C00", 1.22)])]
    return obj(name, position=at_, children=[
        box("Frame", [1.2, 1.7, 0.35], WOOD, [0, 0.85, 0]),
        part("Shelf1", "Box", [1.1, 0.04, 0.3], WOOD_DARK, [0, 0.46, -0.03]),
        part("Shelf2", "Box", [1.1, 0.04, 0.3], WOOD_DARK, [0, 1.06, -0.03]),
        *books,
    ])


def confetti(name="BuildFx"):
    return particle_burst(name, [0, 1.2, 0], count=40, speed=4.5, lifetime=1.4, gravity=-6,
                          colors=["#FFD23F", "#EE4266", "#3BCEAC", "#7E57C2"], active=True)


def building_site(name, cx, cz):
    """The placeholder of an unbuilt room: boxes, a cone, a plank and a sign."""
    return obj(name, position=pos(cx, 0, cz), children=[
        box("BoxA", [0.8, 0.6, 0.8], "#BCAAA4", [-1.2, 0.3, 1.0]),
        box("BoxB", [0.6, 0.5, 0.6], "#A1887F", [-0.5, 0.25, 1.6]),
        box("BoxC", [0.5, 0.4, 0.5], "#BCAAA4", [-1.1, 0.8, 1.1]),
        part("Cone", "Cone", [0.4, 0.7, 0.4], "#FF7043", [1.5, 0.35, -1.5]),
        box("Plank", [2.0, 0.08, 0.3], "#FFB74D", [0.8, 0.05, 1.8], rotation=[0, 25, 0]),
        obj("Sign", position=[0, 0, 2.6], children=[
            part("Post", "Box", [0.1, 1.2, 0.1], WOOD_DARK, [0, 0.6, 0]),
            part("Board", "Box", [1.9, 0.7, 0.06], "#FFEB3B", [0, 1.3, 0]),
            label("Text", "BUILD ME!", [0, 1.3, -0.1], color="#3E2723", height=0.3),
        ]),
    ])


# The furniture of each room, as (stage 1, what stage 2 adds); positions local to the room centre.
def living_room():
    return [rug("Rug", [0, 0, 0], "#F48FB1"), sofa("Sofa", [0, 0, 2.3]),
            table("CoffeeTable", [0, 0, 0.6], size=(1.3, 0.4, 0.7)), tv("TV", [0, 0, -2.0]),
            lamp("Lamp", [-2.8, 0, 2.8]), plant("Plant", [-2.8, 0, -2.8])], []


def kitchen():
    first = [counter("Counter", [-0.2, 0, 3.2]), fridge("Fridge", [2.3, 0, 3.1]),
             table("DiningTable", [0, 0, -0.2], top="#FFCC80", size=(1.6, 0.75, 1.0))]
    more = [stove("Stove", [-2.2, 0, 3.2]), chair("ChairA", [0.5, 0, -1.1], rotation=[0, 180, 0]),
            chair("ChairB", [-0.5, 0, -1.1], rotation=[0, 180, 0]), chair("ChairC", [0.5, 0, 0.7]),
            chair("ChairD", [-0.5, 0, 0.7]), plant("Plant", [2.8, 0, -2.8]), lamp("Lamp", [-2.8, 0, -2.8],
                                                                                shade="#B3E5FC")]
    return first, more


def bedroom():
    return [rug("Rug", [0, 0, 0.5], "#B39DDB", size=(2.8, 2.4)), bed("Bed", [0, 0, 1.9]),
            nightstand("NightstandL", [1.4, 0, 2.7]), nightstand("NightstandR", [-1.4, 0, 2.7]),
            wardrobe("Wardrobe", [-2.5, 0, -1.0]), plant("Plant", [2.6, 0, 1.0])], []


def kids_room():
    first = [rug("Rug", [0, 0, 0], "#FFF176", size=(2.4, 2.4)), crib("Crib", [0.5, 0, 2.6]),
             toy_box("ToyBox", [-2.0, 0, 2.6])]
    more = [bookshelf("Bookshelf", [2.2, 0, 0.8]), bed("KidBed", [-2.2, 0, 0.0], blanket="#FF8A65", size=(1.2, 1.8)),
            lamp("Lamp", [2.7, 0, -2.7], shade="#F8BBD0"), plant("Plant", [-2.9, 0, 2.9])]
    return first, more


FURNITURE = {"LivingRoom": living_room, "Kitchen": kitchen, "Bedroom": bedroom, "KidsRoom": kids_room}


# [SECTION] Pads

def fill_ring(pad_id, segments=16, radius=1.0):
    import math
    parts = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        parts.append(part(f"Seg{i}", "Box", [0.34, 0.05, 0.14], WHITE,
                          pos(math.sin(a) * radius, 0.09, math.cos(a) * radius),
                          rotation=[0, round(math.degrees(a) + 90, 3), 0], unlit=True))
    return obj("FillRing", id=f"{pad_id}Ring", components=[comp(
        "PadFillRing", segments=refs([f"{pad_id}Ring/Seg{i}" for i in range(segments)], "MeshRenderer"),
        filledColor="#3BCE5C", emptyColor="#FFFFFFB0")], children=parts)


def pad(name, pad_id, at_, *, caption, color, price=0, rewarded=False, stages=1, atm=False, step=1,
        stage1=None, hide=None, stage2=None):
    """A build pad: a holder with the pad itself (plate, ring, trigger) and its label beside it."""
    price_text = "AD" if rewarded else f"0/{price}"
    pad_obj = obj("Pad", id=pad_id, position=[0, 0.06, 0], components=[
        comp("RoomButtonScript", prefName=name, ObjectToActivate1=ref(stage1) if stage1 else None,
             ObjectToHide=ref(hide) if hide else None, ObjectToActivate2=ref(stage2) if stage2 else None,
             canvas=ref(f"{pad_id}Label"), fillImage=ref(f"{pad_id}Ring", "PadFillRing"), rewardCount=stages,
             rewardType="RewardedVideo" if rewarded else "Currency", multiplaxer=step, isAtm=True if atm else None,
             currencyAmount=None if rewarded else price,
             currencyText=ref(f"{pad_id}Price", "Label3D"),
             cashSprite=None if rewarded else ref(f"{pad_id}Cash"),
             cashSpriteParent=None if rewarded else ref(f"{pad_id}CashStack")),
        box_collider([1.6, 1.2, 1.6], trigger=True, center=[0, 0.6, 0]),
    ], children=[
        part("Plate", "Box", [1.7, 0.08, 1.7], color, [0, 0, 0], unlit=None),
        part("Inner", "Box", [1.3, 0.1, 1.3], "#FFFFFF", [0, 0.01, 0], unlit=True),
        part("Icon", "Cylinder" if not rewarded else "Box", [0.6, 0.12, 0.6] if not rewarded else [0.7, 0.12, 0.45],
             CASH_GREEN if not rewarded else AD_PURPLE, [0, 0.03, 0], unlit=True),
        fill_ring(pad_id),
        label("Price", price_text, [0, 0.5, -1.2], color="#1B5E20" if not rewarded else "#4A148C", height=0.34,
              ) | {"id": f"{pad_id}Price"},
    ])
    cash_stack = None if rewarded else obj(
        "CashStack", id=f"{pad_id}CashStack", active=False, position=[1.2, 0.45, -0.6], scale=[0.45, 0.0035, 1],
        children=[obj("Cash", id=f"{pad_id}Cash", components=[comp(
            "SpriteRenderer", color=CASH_GREEN, size=[1.28, 1.28])])])
    return obj(f"{name}PadHolder", position=at_, children=[
        pad_obj,
        obj("Label", id=f"{pad_id}Label", position=[0, 0, 0], children=[
            label("Caption", caption, [0, 1.9, 0], color="#FFFFFF", height=0.36),
            label("Ad", "WATCH AD", [0, 0.5, -1.2], color="#4A148C", height=0.3) if rewarded else None,
            part("Tag", "Box", [2.4, 0.55, 0.05], color, [0, 1.75, 0.3], rotation=[40, 0, 0], unlit=True),
        ]),
        cash_stack,
    ])


def pad_offset(cz):
    return PAD_OFFSET_FRONT if cz < 6 else PAD_OFFSET_BACK


def room(name, pref, centre, floor, wall, payment, stages):
    cx, cz = centre
    first, more = FURNITURE[name]()
    stage1 = obj("Stage1", id=f"{pref}Stage1", active=False, position=pos(cx, 0, cz),
                 children=[confetti(), *first])
    stage2 = None
    if stages == 2:
        stage2 = obj("Stage2", id=f"{pref}Stage2", active=False, position=pos(cx, 0, cz),
                     children=[confetti(), *first, *more])
    site = building_site("Site", cx, cz) | {"id": f"{pref}Site"}
    kind, price = payment
    side = -1 if cx < 0 else 1
    pad_at = pos(cx - side * pad_offset(cz), 0, cz - 2.2)
    caption = {"LivingRoom": "LIVING ROOM", "Kitchen": "KITCHEN", "Bedroom": "BEDROOM", "KidsRoom": "KIDS ROOM"}[name]
    colour = AD_PURPLE if kind == "ad" else "#2E7D32"
    return obj(name, id=f"room{pref}", children=[
        part("Floor", "Box", [ROOM_W, 0.04, ROOM_D], floor, pos(cx, FLOOR_Y, cz)),
        site, stage1, stage2,
        pad(pref, f"pad{pref}", pad_at, caption=caption, color=colour, price=price, rewarded=kind == "ad",
            stages=stages, step=5 if price >= 300 else 1, stage1=f"{pref}Stage1", hide=f"{pref}Site",
            stage2=f"{pref}Stage2" if stages == 2 else None),
    ])


# [SECTION] The house shell, the yard and the exits

def walls():
    xs = ROOM_W * 2 + 2.0   # two rooms and the corridor
    half = xs / 2
    back_z, front_z = 14.0, -2.0
    out = [
        box("WallBack", [xs + 0.4, WALL_H * 1.6, 0.25], "#FFE4EC", pos(0, WALL_H * 0.8, back_z)),
        box("WallLeft", [0.25, WALL_H, back_z - front_z], "#FFD6E5", pos(-half - 0.1, WALL_H / 2, 6.0)),
        box("WallRight", [0.25, WALL_H, back_z - front_z], "#FFF3C4", pos(half + 0.1, WALL_H / 2, 6.0)),
        # Low front walls either side of the front door, so the camera sees in.
        box("FrontL", [half - DOOR_HALF, FRONT_WALL_H, 0.2], "#FFFFFF",
            pos(-(half + DOOR_HALF) / 2, FRONT_WALL_H / 2, front_z)),
        box("FrontR", [half - DOOR_HALF, FRONT_WALL_H, 0.2], "#FFFFFF",
            pos((half + DOOR_HALF) / 2, FRONT_WALL_H / 2, front_z)),
        # Between front and back rooms, leaving the corridor side open.
        box("SplitL", [ROOM_W - 2.5, WALL_H * 0.6, 0.18], "#F8BBD0", pos(-half + (ROOM_W - 2.5) / 2, WALL_H * 0.3, 6.0)),
        box("SplitR", [ROOM_W - 2.5, WALL_H * 0.6, 0.18], "#FFE082", pos(half - (ROOM_W - 2.5) / 2, WALL_H * 0.3, 6.0)),
        part("Corridor", "Box", [1.0 + 1.2, 0.04, back_z - front_z], "#BCAAA4", pos(0, FLOOR_Y, 6.0)),
        part("Doormat", "Box", [1.4, 0.03, 0.8], "#8D6E63", pos(0, 0.04, front_z - 0.7)),
        # The roof's edge along the back, and a chimney, so the shell reads as a house.
        box("RoofEdge", [xs + 1.2, 0.35, 1.6], "#D84315", pos(0, WALL_H * 1.6 + 0.15, back_z + 0.3)),
        box("Chimney", [0.7, 1.2, 0.7], "#8D6E63", pos(-4.5, WALL_H * 1.6 + 0.7, back_z + 0.3)),
    ]
    return obj("HouseShell", id="houseShell", children=out)


def tree(name, x, z, crown="#66BB6A"):
    return obj(name, position=pos(x, 0, z), children=[
        part("Trunk", "Cylinder", [0.35, 1.4, 0.35], "#8D6E63", [0, 0.7, 0]),
        part("Crown", "Sphere", [1.8, 1.8, 1.8], crown, [0, 2.0, 0], shadow=True),
    ])


def fence(name, x_from, x_to, z, gap=None):
    posts, rails = [], []
    x = x_from
    i = 0
    while x <= x_to + 1e-6:
        if not (gap and gap[0] < x < gap[1]):
            posts.append(part(f"Post{i}", "Box", [0.15, 0.9, 0.15], WHITE, pos(x, 0.45, z)))
        x += 1.0
        i += 1
    segments = [(x_from, gap[0]), (gap[1], x_to)] if gap else [(x_from, x_to)]
    for j, (a, b) in enumerate(segments):
        rails.append(part(f"Rail{j}", "Box", [b - a, 0.1, 0.06], WHITE, pos((a + b) / 2, 0.65, z)))
        rails.append(part(f"RailLow{j}", "Box", [b - a, 0.1, 0.06], WHITE, pos((a + b) / 2, 0.3, z)))
    return obj(name, children=posts + rails)


def gate(name, gate_id, x, z, width, color):
    """Two leaves on hinges at the ends of a gap, opened by the gate clip."""
    half = width / 2
    return obj(name, id=gate_id, position=pos(x, 0, z), components=[
        comp("ClipPlayer", clips=["meta_GateOpen"], playAutomatically=False)], children=[
        obj("LeafL", position=[-half, 0, 0], children=[
            part("Panel", "Box", [half, 1.1, 0.08], color, [half / 2, 0.6, 0])]),
        obj("LeafR", position=[half, 0, 0], children=[
            part("Panel", "Box", [half, 1.1, 0.08], color, [-half / 2, 0.6, 0])]),
        part("PillarL", "Box", [0.3, 1.5, 0.3], "#B0BEC5", [-half - 0.15, 0.75, 0]),
        part("PillarR", "Box", [0.3, 1.5, 0.3], "#B0BEC5", [half + 0.15, 0.75, 0]),
    ])


def yard():
    return obj("Yard", children=[
        part("Lawn", "Plane", [6, 1, 5], "#8FD672", [0, 0, 2]),
        part("Path", "Box", [2.0, 0.02, 9.0], "#E0D2BD", pos(0, 0.01, -6.5)),
        tree("TreeA", -10.5, -6), tree("TreeB", 10.5, -9, "#81C784"), tree("TreeC", -12, 8, "#4CAF50"),
        tree("TreeD", 12, 6), tree("TreeE", -9, -11, "#A5D6A7"),
        *[part(f"Flower{i}", "Sphere", [0.3, 0.3, 0.3], c, pos(x, 0.15, z))
          for i, (x, z, c) in enumerate([(-2.2, -4, "#F06292"), (2.3, -5, "#FFD54F"), (-2.5, -9, "#BA68C8"),
                                         (2.6, -10, "#F06292"), (-7, -4, "#FFD54F"), (7.5, -3.5, "#BA68C8")])],
        fence("FenceFront", -11, 11, EXIT_Z, gap=(-1.5, 1.5)),
        fence("FenceSide", -11, -6, -3.5, gap=(-9.5, -7.5)),
        gate("GardenGate", "gardenGate", -8.5, -3.5, 2.0, "#90CAF9"),
        obj("GardenGateTrigger", position=pos(-8.5, 0, -3.5), components=[
            comp("GateExitTrigger", gateAnim=ref("gardenGate")),
            box_collider([2.0, 1.5, 1.2], trigger=True, center=[0, 0.75, 0])]),
    ])


def atm():
    return obj("ATM", id="atm", children=[
        obj("Machine", position=pos(7.5, 0, -5.5), children=[
            box("Body", [1.0, 1.7, 0.7], "#1565C0", [0, 0.85, 0]),
            part("Screen", "Box", [0.6, 0.4, 0.02], "#80DEEA", [0, 1.3, -0.36], unlit=True),
            part("Slot", "Box", [0.5, 0.06, 0.02], "#0D47A1", [0, 0.95, -0.36]),
            label("Sign", "ATM", [0, 1.95, 0], color="#FFFFFF", height=0.35),
        ]),
        pad("ATM", "padATM", pos(7.5, 0, -7.6), caption="FREE CASH", color="#F9A825", rewarded=True, atm=True),
        particle_burst("ATMSpray", pos(7.5, 1.4, -6.0), count=36, speed=5, lifetime=1.3, gravity=-7,
                       colors=[CASH_GREEN, "#A5D6A7", "#FFD54F"], active=False) | {"id": "atmSpray"},
    ])


def exit_gate():
    return obj("Exit", id="exit", active=False, position=pos(0, 0, EXIT_Z), components=[
        comp("MetaExitTrigger", gateAnim=ref("exitGate")),
        box_collider([3.0, 2.0, 1.2], trigger=True, center=[0, 1.0, 0])], children=[
        gate("Gate", "exitGate", 0, 0, 3.0, "#FFB74D"),
        label("Sign", "BACK TO THE ROAD", [0, 2.1, 0], color="#FFFFFF", height=0.36),
        part("SignBoard", "Box", [3.4, 0.55, 0.06], "#E65100", [0, 2.1, 0.06], unlit=True),
    ])


def guide_line(name, line_id, points, color):
    return obj(name, id=line_id, active=False, components=[comp(
        "LineRenderer", points=[pos(*p) for p in points], color=color, width=0.22)])


# [SECTION] The player, the camera, the joystick and the screen

PLAYER_LOOK = Look(shirt="#FF6F61", pants="#3949AB", hair="#4E342E", shoes="#FFFFFF")


def player():
    return obj("MetaPlayer", id="player", tag="Player", position=START, components=[
        comp("runnerController", freeMovement=True, followGround=False, animator=ref("player", "Animator"),
             freeSpeed={"walkSpeed": rides.WALK_SPEED, "runSpeed": rides.WALK_SPEED,
                                                             "sprintSpeed": rides.WALK_SPEED},
             freeAreaMin=[-11.0, EXIT_Z - 0.5], freeAreaMax=[11.0, 13.3]),
        comp("Animator", controller="meta_Player"),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", isTrigger=False, center=[0, 0.9, 0], radius=0.35, height=1.7),
        *rides.player_components(),
    ], children=[
        *figure_parts(PLAYER_LOOK),
        *rides.ride_parts(),
        rides.trans_fx(),
        particle_burst("CashSpend", [0, 1.6, 0], count=6, speed=3, lifetime=0.6, gravity=-5, size=0.14,
                       colors=[CASH_GREEN, "#A5D6A7"], loop=True, active=False) | {"id": "cashSpend"},
    ])


def screen():
    cash_pill = node("CashPill", at((0.5, 1), (0.5, 1), (420, 120), (0, -80)), children=[
        *pill("#2B2345CC", 120),
        node("Coin", at((0, 0.5), (0, 0.5), (84, 84), (22, 0)), deco(CASH_GREEN, sprite="hud_circle")),
        node("CashText", at((0.5, 0.5), (0.5, 0.5), (260, 100), (30, 0)), text("0", 64), id="cashText"),
    ])
    exit_btn = button("ExitBtn", at((1, 0), (1, 0), (300, 130), (-40, 60)), "metaUI", "MetaUI", "ExitFn",
                      id="exitBtn", active=False, children=[
                          *pill("#E65100", 130), node("Label", at((0.5, 0.5), (0.5, 0.5), (260, 110)),
                                                      text(bold("EXIT"), 60))])
    ring = node("JoystickRing", at((0, 0), (0.5, 0.5), (300, 300)), deco("#FFFFFF55", sprite="hud_circle"),
                id="joystickRing", active=False)
    knob = node("JoystickKnob", at((0, 0), (0.5, 0.5), (130, 130)), deco("#FFFFFFDD", sprite="hud_circle"),
                id="joystickKnob", active=False)
    return obj("Canvas", id="canvas", components=[comp("Canvas", referenceResolution=[1080, 1920])],
               children=[cash_pill, exit_btn, *rides.screen_parts(), ring, knob])


def meta_ui():
    pads = [f"pad{pref}" for _, pref, *_ in ROOMS] + ["padATM"]
    return obj("MetaUI", id="metaUI", components=[comp(
        "MetaUI", MetaRewardedController=ref("metaRewarded", "MetaRewardedController"),
        CashSpendParticles=ref("cashSpend"), ATMSprayParticles=ref("atmSpray"), ATMCashAwardValue=150,
        cashText=ref("cashText", "Text"), allRooms=ref("allRooms"), allNewRewardeds=ref("extras"),
        exitTrigger=ref("exit"), exitBtn=ref("exitBtn"), lineRendererRoom=ref("lineRoom"),
        lineRendererExit=ref("lineExit"), roomButtonScripts=refs(pads, "RoomButtonScript"),
        firstRoom=ref("padLivingRoom", "RoomButtonScript")),
        comp("MetaHouseHelper", AllHouses=refs(["houseShell", "roomLivingRoom", "allRooms"]))])


def scene():
    first = ROOMS[0]
    others = ROOMS[1:]
    first_pad = [first[2][0] + pad_offset(first[2][1]), 0.1, first[2][1] - 2.2]
    return {"scene": "MetaGame", "objects": [
        obj("Fader", id="fader", components=[comp("Fading")]),
        {"template": "core_sound_manager", "id": "soundManager"},
        obj("Environment", id="environment", components=[comp(
            "RenderSettings", skyColor="#4FB3F6", horizonColor="#D7F0FF", skyGradient=True, fog=False,
            ambientLight=[0.55, 0.55, 0.6, 1])]),
        obj("Directional Light", id="sun", rotation=[55, -25, 0],
            components=[comp("Light", color="#FFF4E0", intensity=1.05)]),
        obj("Main Camera", id="camera", tag="MainCamera", position=pos(START[0], 14.0, START[2] - 9.0),
            rotation=[52, 0, 0], components=[comp("Camera", fieldOfView=50),
                                             comp("FollowCamera", target=ref("player"), offset=[0, 14.0, -9.0],
                                                  lookOffset=[0, 0.0, 4.0])]),
        obj("Joystick", id="joystick", components=[comp(
            "DragJoystick", locomotion=ref("player", "runnerController"), viewCamera=ref("camera"),
            ring=ref("joystickRing", "RectTransform"), knob=ref("joystickKnob", "RectTransform"))]),
        meta_ui(),
        screen(),
        yard(),
        walls(),
        room(*first),
        obj("AllRooms", id="allRooms", children=[room(*r) for r in others]),
        obj("Extras", id="extras", components=[rides.repositioner()],
            children=[atm(), *rides.pickups(fill_ring), rides.spots(), rides.doors(fill_ring)]),
        rides.controller_object(),
        exit_gate(),
        guide_line("LineToRoom", "lineRoom", [[0, 0.08, -6.3], [0, 0.08, -1.0], first_pad], "#FFEB3B"),
        guide_line("LineToExit", "lineExit", [[0, 0.08, 0.5], [0, 0.08, EXIT_Z + 1.0]], "#FFEB3B"),
        player(),
    ]}


# [SECTION] The player's animator and the gate's clip

def controller():
    floats = ["InputVertical", "InputHorizontal", "InputMagnitude", "GroundDistance"]
    bools = ["IsStrafing", "IsSprinting"]
    params = [{"name": n, "type": "float"} for n in floats] + [{"name": n, "type": "bool"} for n in bools]
    params.append({"name": "IsGrounded", "type": "bool", "default": True})
    return {"parameters": params, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Idle", "transitions": [
            {"to": "Walk", "conditions": ["InputMagnitude > 0.1"], "duration": 0.15}]},
        {"name": "Walk", "clip": "Walk", "transitions": [
            {"to": "Idle", "conditions": ["InputMagnitude < 0.1"], "duration": 0.2},
            {"to": "Run", "conditions": ["InputMagnitude > 0.75"], "duration": 0.15}]},
        {"name": "Run", "clip": "Run", "transitions": [
            {"to": "Idle", "conditions": ["InputMagnitude < 0.1"], "duration": 0.2},
            {"to": "Walk", "conditions": ["InputMagnitude < 0.7"], "duration": 0.15}]},
    ], "anyState": []}


def gate_clip():
    return {"length": 0.6, "relative": True, "interpolation": "ease", "curves": [
        {"path": "LeafL", "property": "rotation.y", "keys": [[0, 0], [0.6, -100]]},
        {"path": "LeafR", "property": "rotation.y", "keys": [[0, 0], [0.6, 100]]}]}


def outputs():
    return {SCENE: scene(), "anim/controllers/meta_Player.json": controller(),
            "anim/clips/meta_GateOpen.json": gate_clip(), **rides.outputs()}
