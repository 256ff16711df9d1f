"""The stage decor's items, shared by the decorations placed along the way to the wedding stage and
the pickups that show them.

Every kind lists its items in item-id order; the id a pickup carries indexes the level's arrays of
that kind (templates, materials, skies, fog colours, day-time scenery, weathers). The sky and the
weather keep entry 0 for the look the level starts with, which no pickup gives.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

from scenegen import comp, obj, part


@dataclass(frozen=True)
class Item:
    key: str        # template and object name part
    label: str      # the sign over the pickup
    good: bool
    value: float    # meter change


STEP, BAD_STEP = 0.1, 0.2
CHAIRS = [Item("White", "WEDDING CHAIRS", True, STEP), Item("Crates", "OLD CRATES", False, -BAD_STEP)]
RUGS = [Item("Red", "RED CARPET", True, STEP), Item("Mud", "MUDDY MAT", False, -BAD_STEP)]
TREES = [Item("Blossom", "BLOSSOM TREES", True, STEP), Item("Dead", "DEAD TREES", False, -BAD_STEP)]
SKIES = [Item("Day", "DAY", True, 0), Item("Sunset", "SUNSET", True, STEP), Item("Storm", "STORM", False, -BAD_STEP),
         Item("Night", "STARRY NIGHT", True, STEP)]
FLOWERS = [Item("Roses", "ROSES", True, STEP), Item("Weeds", "WEEDS", False, -BAD_STEP)]
SPARKS = [Item("Gold", "SPARKLERS", True, STEP), Item("Smoke", "SMOKE", False, -BAD_STEP)]
WEATHERS = [Item("Clear", "CLEAR", True, 0), Item("Petals", "PETAL SHOWER", True, STEP),
            Item("Snow", "SNOW", True, STEP), Item("Rain", "RAIN", False, -BAD_STEP)]
FIREWORKS = [Item("Show", "FIREWORKS", True, STEP)]

KINDS = {"Chairs": CHAIRS, "Rugs": RUGS, "Trees": TREES, "Skybox": SKIES, "Flowers": FLOWERS,
         "Sparks": SPARKS, "Weather": WEATHERS, "Fireworks": FIREWORKS}

# The stage floor's material after a trees pickup, by its id.
PLATFORM_MATS = [{"color": "#FFF0F5"}, {"color": "#6D4C41"}]

# (sky overhead, horizon = fog colour, ambient light, sun colour, sun intensity, sun rotation), by sky id.
SKY_LOOKS = [
    ("#6EC6FF", "#D7F0FF", (0.5, 0.5, 0.56, 1), "#FFF4E0", 1.05, (50, -30, 0)),
    ("#4A3A8C", "#FF9E6B", (0.55, 0.42, 0.45, 1), "#FFB07A", 0.9, (18, -40, 0)),
    ("#37474F", "#8E9BA3", (0.36, 0.38, 0.42, 1), "#B0BEC5", 0.5, (65, 0, 0)),
    ("#070B26", "#2C2F66", (0.24, 0.26, 0.42, 1), "#9FA8DA", 0.45, (45, 20, 0)),
]


def item_id(kind, key):
    return next(i for i, it in enumerate(KINDS[kind]) if it.key == key)


def decor_name(kind, key):
    return f"stagedecor_{kind.lower()}_{key.lower()}"


def look_name(kind, key):
    return f"stagedecor_look_{kind.lower()}_{key.lower()}"


# [SECTION] Decorations (what a row's anchor or the rug's anchor gets)

def chair(key):
    if key == "White":
        return [
            part("Seat", "Box", [0.55, 0.08, 0.5], "#FFFFFF", [0, 0.48, 0], shadow=True),
            part("Back", "Box", [0.55, 0.6, 0.06], "#FFFFFF", [0, 0.82, -0.24]),
            *[part(f"Leg{i}", "Cylinder", [0.05, 0.23, 0.05], "#F5F5F5", [x, 0.23, z])
              for i, (x, z) in enumerate([(0.23, 0.2), (-0.23, 0.2), (0.23, -0.2), (-0.23, -0.2)])],
            part("Sash", "Box", [0.58, 0.14, 0.08], "#F8BBD0", [0, 0.8, -0.27]),
            part("Bow", "Sphere", [0.3, 0.22, 0.1], "#F06292", [0, 0.8, -0.31]),
        ]
    return [
        part("Crate", "Box", [0.6, 0.5, 0.5], "#8D6E63", [0, 0.25, 0], rotation=[0, 12, 8], shadow=True),
        part("Slat", "Box", [0.62, 0.06, 0.52], "#5D4037", [0, 0.32, 0], rotation=[0, 12, 8]),
        part("Broken", "Box", [0.5, 0.06, 0.1], "#4E342E", [0.25, 0.05, 0.35], rotation=[0, 40, 0]),
        part("Dirt", "Sphere", [0.5, 0.03, 0.4], "#6D5B4B", [0.1, 0.01, 0.2]),
    ]


def rug(key):
    """A rug starting at its origin and running 12 units forward; it unrolls when placed."""
    length = 12.0
    if key == "Red":
        body = [
            part("Carpet", "Box", [1.9, 0.03, length], "#C62828", [0, 0.02, length / 2]),
            part("TrimL", "Box", [0.1, 0.035, length], "#FFD54F", [0.95, 0.022, length / 2]),
            part("TrimR", "Box", [0.1, 0.035, length], "#FFD54F", [-0.95, 0.022, length / 2]),
            *[part(f"Petal{i}", "Sphere", [0.16, 0.02, 0.12], "#FFFFFF" if i % 2 else "#F8BBD0",
                   [0.5 * math.sin(i * 2.3), 0.04, 1 + i * 1.4], unlit=True) for i in range(8)],
        ]
    else:
        body = [
            part("Mat", "Box", [1.9, 0.03, length], "#7B5E45", [0, 0.02, length / 2]),
            *[part(f"Mud{i}", "Sphere", [0.7, 0.02, 0.9], "#4E3B2C", [0.45 * math.sin(i * 1.7), 0.04, 1.2 + i * 2.1])
              for i in range(5)],
            part("Hole", "Box", [0.5, 0.035, 0.6], "#3E2C20", [-0.5, 0.03, 7.5]),
        ]
    return [obj("Roll", components=[comp("ClipPlayer", clips=["stagedecor_Unroll"])], children=body)]


def tree(key):
    if key == "Blossom":
        return [
            part("Trunk", "Cylinder", [0.3, 0.9, 0.3], "#8D6E63", [0, 0.9, 0], shadow=True),
            part("Crown", "Sphere", [2.2, 1.9, 2.2], "#F8BBD0", [0, 2.6, 0]),
            part("CrownTop", "Sphere", [1.4, 1.2, 1.4], "#F48FB1", [0.3, 3.3, 0.2]),
            *[part(f"Bloom{i}", "Sphere", [0.3, 0.3, 0.3], "#FFFFFF", [0.9 * math.cos(i * 1.3), 2.3 + 0.3 * (i % 3),
                                                                       0.9 * math.sin(i * 1.3)], unlit=True)
              for i in range(6)],
        ]
    return [
        part("Trunk", "Cylinder", [0.28, 1.3, 0.28], "#5D4A3B", [0, 1.3, 0], shadow=True),
        part("BranchL", "Cylinder", [0.1, 0.6, 0.1], "#5D4A3B", [0.45, 2.4, 0], rotation=[0, 0, -45]),
        part("BranchR", "Cylinder", [0.1, 0.5, 0.1], "#5D4A3B", [-0.4, 2.1, 0], rotation=[0, 0, 50]),
        part("Twig", "Cylinder", [0.07, 0.4, 0.07], "#5D4A3B", [0.1, 2.9, 0.2], rotation=[20, 0, 15]),
        part("DryLeaf", "Sphere", [0.2, 0.05, 0.15], "#A1887F", [0.3, 0.02, 0.5]),
    ]


def flower(key):
    if key == "Roses":
        roses = [part(f"Rose{i}", "Sphere", [0.24, 0.22, 0.24], c, [x, 0.62 + y, z])
                 for i, (x, z, y, c) in enumerate([(0, 0, 0.1, "#E91E63"), (0.17, 0.08, 0, "#F06292"),
                                                   (-0.16, 0.06, 0.02, "#FFFFFF"), (0.05, -0.16, 0, "#D81B60")])]
        return [
            part("Pot", "Cylinder", [0.5, 0.22, 0.5], "#FFFFFF", [0, 0.22, 0], shadow=True),
            part("Rim", "Cylinder", [0.56, 0.04, 0.56], "#FFD54F", [0, 0.44, 0]),
            part("Leaves", "Sphere", [0.6, 0.3, 0.6], "#43A047", [0, 0.55, 0]),
            *roses,
        ]
    return [
        part("Pot", "Cylinder", [0.5, 0.2, 0.5], "#795548", [0, 0.2, 0], rotation=[0, 0, 10], shadow=True),
        *[part(f"Weed{i}", "Cone", [0.12, 0.6, 0.12], "#827717", [0.15 * math.cos(i * 2.1), 0.65, 0.15 * math.sin(i * 2.1)],
               rotation=[15 * math.sin(i), 0, 20 * math.cos(i)]) for i in range(5)],
        part("DeadFlower", "Sphere", [0.14, 0.1, 0.14], "#6D4C41", [0.05, 0.98, 0]),
    ]


def sparks(key):
    if key == "Gold":
        burst = comp("ParticleBurst", count=22, speed=3.2, lifetime=0.9, gravity=-5.0, particleSize=0.09,
                     colors=["#FFD54F", "#FFF59D", "#FFFFFF", "#FFB300"], loop=True)
        return [
            part("Base", "Cylinder", [0.36, 0.18, 0.36], "#424242", [0, 0.18, 0], shadow=True),
            part("Nozzle", "Cone", [0.22, 0.3, 0.22], "#FFC107", [0, 0.5, 0]),
            obj("Fountain", position=[0, 0.65, 0], components=[burst]),
        ]
    smoke = comp("ParticleBurst", count=8, speed=0.8, lifetime=1.6, gravity=0.6, particleSize=0.3,
                 colors=["#616161", "#757575", "#9E9E9E"], loop=True)
    return [
        part("Base", "Cylinder", [0.36, 0.18, 0.36], "#3E2723", [0, 0.18, 0], shadow=True),
        part("Soot", "Sphere", [0.5, 0.1, 0.5], "#212121", [0, 0.36, 0]),
        obj("Fume", position=[0, 0.5, 0], components=[smoke]),
    ]


DECOR = {"Chairs": chair, "Rugs": rug, "Trees": tree, "Flowers": flower, "Sparks": sparks}


def decor(kind, key):
    """A decoration template; each pops up when placed (the rug unrolls instead)."""
    components = [] if kind == "Rugs" else [comp("ClipPlayer", clips=["stagedecor_PopIn"])]
    return obj(f"{kind}_{key}", components=components or None, children=DECOR[kind](key))


# [SECTION] Pickup looks (an icon of what the pickup does)

def sky_icon(key):
    if key == "Sunset":
        return [part("Sun", "Sphere", [0.8, 0.8, 0.8], "#FF8A65", [0, 0.1, 0], unlit=True),
                part("Glow", "Sphere", [1.1, 1.1, 0.2], "#FFCC80", [0, 0.1, -0.1], unlit=True),
                part("Sea", "Box", [1.4, 0.12, 0.3], "#7E57C2", [0, -0.3, 0.1])]
    if key == "Storm":
        return [part(f"Cloud{i}", "Sphere", [s, s * 0.7, s], "#546E7A", [x, y, 0])
                for i, (x, y, s) in enumerate([(-0.3, 0.1, 0.6), (0.15, 0.2, 0.75), (0.45, 0.05, 0.5)])] + [
            part("Bolt", "Box", [0.1, 0.6, 0.05], "#FFEB3B", [0.05, -0.4, 0.1], rotation=[0, 0, 20], unlit=True)]
    return [part("Moon", "Sphere", [0.7, 0.7, 0.7], "#FFF9C4", [0, 0.1, 0], unlit=True),
            part("Shadow", "Sphere", [0.62, 0.62, 0.5], "#1A237E", [0.22, 0.2, 0.16]),
            *[part(f"Star{i}", "Sphere", [0.12, 0.12, 0.12], "#FFFFFF", [x, y, 0], unlit=True)
              for i, (x, y) in enumerate([(-0.6, 0.5), (0.6, 0.6), (-0.5, -0.3), (0.55, -0.25)])]]


def weather_icon(key):
    cloud = [part(f"Cloud{i}", "Sphere", [s, s * 0.7, s], "#ECEFF1" if key != "Rain" else "#78909C", [x, 0.35, 0])
             for i, (x, s) in enumerate([(-0.3, 0.55), (0.1, 0.7), (0.4, 0.5)])]
    color, kind = {"Petals": ("#F48FB1", "Sphere"), "Snow": ("#FFFFFF", "Sphere"), "Rain": ("#4FC3F7", "Box")}[key]
    drops = [part(f"Drop{i}", kind, [0.1, 0.22 if kind == "Box" else 0.1, 0.1], color,
                  [-0.4 + 0.2 * i, -0.1 - 0.2 * (i % 2), 0], unlit=True) for i in range(5)]
    return cloud + drops


def fireworks_icon():
    rays = [part(f"Ray{i}", "Box", [0.06, 0.5, 0.06], c, [0.3 * math.sin(a), 0.3 + 0.3 * math.cos(a), 0],
                 rotation=[0, 0, -math.degrees(a)], unlit=True)
            for i, (a, c) in enumerate((k * math.pi / 4, ["#FF4D6D", "#FFD23F", "#4DD9FF", "#9B5DE5"][k % 4])
                                       for k in range(8))]
    return [part("Rocket", "Cylinder", [0.14, 0.3, 0.14], "#E53935", [0, -0.45, 0]),
            part("Tip", "Cone", [0.16, 0.2, 0.16], "#FFD54F", [0, -0.05, 0]), *rays]


LOOK_SCALE = {"Chairs": 1.5, "Rugs": 0.14, "Trees": 0.45, "Flowers": 1.5, "Sparks": 1.6}


def look(kind, key):
    """A pickup's look: the decoration itself, sized to read from afar, or an icon of the change."""
    if kind in DECOR:
        s = LOOK_SCALE[kind]
        parts = DECOR[kind](key)
        if kind == "Rugs":  # a rolled-up rug standing on end
            color = "#C62828" if key == "Red" else "#7B5E45"
            parts = [part("Roll", "Cylinder", [0.5, 0.6, 0.5], color, [0, 0, 0]),
                     part("Core", "Cylinder", [0.2, 0.62, 0.2], "#FFD54F" if key == "Red" else "#3E2C20", [0, 0, 0])]
            s = 1.0
        return obj(f"Look_{kind}_{key}", position=[0, -0.8 if kind != "Rugs" else 0, 0], scale=[s] * 3,
                   children=parts)
    if kind == "Skybox":
        return obj(f"Look_{kind}_{key}", children=sky_icon(key))
    if kind == "Weather":
        return obj(f"Look_{kind}_{key}", children=weather_icon(key))
    return obj(f"Look_{kind}_{key}", children=fireworks_icon())
