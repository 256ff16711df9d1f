"""The baby make-over's items, shared by the baby who wears them and the pickups that show them.

Every kind lists its items in item-id order; the id a pickup carries indexes the baby's array of
that kind. Each item says whether it is a good or a bad look, its label on the track and its
meter change in the first variant.
"""

from __future__ import annotations

from dataclasses import dataclass

from scenegen import obj, part

SKIN = "#F6CFAE"


@dataclass(frozen=True)
class Item:
    key: str        # template and object name part
    label: str      # the sign over the pickup
    good: bool
    value: float    # meter change
    color: str      # main colour (material or hair colour for the colour kinds)


DIAPERS = [
    Item("Clean", "FRESH", True, 0.15, "#FFFFFF"),
    Item("Stars", "STARS", True, 0.15, "#81D4FA"),
    Item("Soggy", "SOGGY", False, -0.15, "#C9B458"),
    Item("Dirty", "DIRTY", False, -0.15, "#8D6E63"),
]
DRESSES = [
    Item("Princess", "PRINCESS", True, 0.2, "#FF80AB"),
    Item("Sailor", "SAILOR", True, 0.2, "#42A5F5"),
    Item("Rags", "RAGS", False, -0.15, "#8D7B68"),
    Item("TrashBag", "TRASH BAG", False, -0.2, "#37474F"),
]
HAIRS = [
    Item("Curls", "CURLS", True, 0.15, "#FFCA28"),
    Item("Pigtails", "PIGTAILS", True, 0.15, "#8D5524"),
    Item("Messy", "MESSY", False, -0.15, "#5D4037"),
    Item("Spikes", "SPIKES", False, -0.1, "#263238"),
]
HATS = [
    Item("Crown", "CROWN", True, 0.15, "#FFD54F"),
    Item("Bonnet", "BONNET", True, 0.15, "#F8BBD0"),
    Item("Bucket", "BUCKET", False, -0.15, "#90A4AE"),
    Item("Cone", "CONE", False, -0.1, "#FF6D00"),
]
TOYS = [
    Item("Teddy", "TEDDY", True, 0.1, "#A1887F"),
    Item("Rattle", "RATTLE", True, 0.1, "#CE93D8"),
    Item("Sock", "STINKY SOCK", False, -0.1, "#9E9E9E"),
    Item("Fish", "OLD FISH", False, -0.15, "#78909C"),
]
HAIR_COLORS = [
    Item("Pink", "PINK", True, 0.1, "#FF80AB"),
    Item("Gold", "GOLD", True, 0.1, "#FFD54F"),
    Item("Slime", "SLIME", False, -0.1, "#7CB342"),
    Item("Ash", "ASH", False, -0.1, "#9E9E9E"),
]
WINGS = [
    Item("Angel", "ANGEL", True, 0.15, "#FFFFFF"),
    Item("Devil", "DEVIL", False, -0.15, "#B71C1C"),
]

KINDS = {"Diaper": DIAPERS, "Dress": DRESSES, "Hair": HAIRS, "Hat": HATS, "Toy": TOYS,
         "HairSpray": HAIR_COLORS, "AngelWings": WINGS}


def item_id(kind, key):
    return next(i for i, it in enumerate(KINDS[kind]) if it.key == key)


def pair(name, kind, size, color, x, y, z, *, rotation=None):
    """A left and a right piece mirrored in x."""
    return [part(f"{name}{side}", kind, size, color, [sx * x, y, z],
                 rotation=[rotation[0], sx * rotation[1], sx * rotation[2]] if rotation else None)
            for side, sx in (("L", 1), ("R", -1))]


# [SECTION] Models, in the baby's body or head space (a body of 0.4 x 0.3 x 0.28, a head of 0.46)

def diaper(color):
    return [part("Pad", "Sphere", [0.52, 0.34, 0.42], color, [0, 0, 0], shadow=True),
            part("Band", "Cylinder", [0.4, 0.04, 0.3], "#F8BBD0", [0, 0.13, 0]),
            *pair("Tab", "Box", [0.08, 0.08, 0.03], "#F48FB1", 0.14, 0.1, 0.17)]


def dress(key):
    it = DRESSES[item_id("Dress", key)]
    c = it.color
    if key == "Princess":
        return [part("Top", "Capsule", [0.44, 0.3, 0.32], c, [0, 0.05, 0], shadow=True),
                part("Tutu", "Cone", [0.9, 0.45, 0.8], "#F8BBD0", [0, -0.28, 0]),
                part("Bow", "Sphere", [0.2, 0.1, 0.06], "#EC407A", [0, 0.15, 0.16]),
                *pair("Sparkle", "Sphere", [0.05, 0.05, 0.05], "#FFFFFF", 0.22, -0.3, 0.3)]
    if key == "Sailor":
        return [part("Top", "Capsule", [0.44, 0.3, 0.32], "#FFFFFF", [0, 0.05, 0], shadow=True),
                part("Collar", "Box", [0.42, 0.08, 0.2], c, [0, 0.22, -0.04]),
                part("Tie", "Cone", [0.12, 0.14, 0.05], "#E53935", [0, 0.12, 0.16], rotation=[180, 0, 0]),
                part("Skirt", "Cone", [0.7, 0.36, 0.62], c, [0, -0.26, 0])]
    if key == "Rags":
        return [part("Top", "Capsule", [0.44, 0.3, 0.32], c, [0, 0, 0], shadow=True),
                part("Patch1", "Box", [0.12, 0.12, 0.02], "#5D4037", [0.08, 0.05, 0.16], rotation=[0, 0, 15]),
                part("Patch2", "Box", [0.1, 0.1, 0.02], "#A1887F", [-0.1, -0.12, 0.15], rotation=[0, 0, -20]),
                part("Hem", "Cone", [0.56, 0.3, 0.5], c, [0, -0.24, 0])]
    if key == "TrashBag":
        return [part("Bag", "Sphere", [0.6, 0.7, 0.5], c, [0, -0.08, 0], shadow=True),
                part("Knot", "Cone", [0.14, 0.14, 0.1], c, [0.1, 0.3, 0.05], rotation=[0, 0, -30]),
                part("Peel", "Capsule", [0.06, 0.12, 0.06], "#FDD835", [0.12, -0.2, 0.24], rotation=[0, 0, 70])]
    raise ValueError(key)


def hair(key, color):
    """Hair pieces; every piece takes the hair colour (the spray recolours them all)."""
    if key == "Curls":
        curls = [part(f"Curl{i}", "Sphere", [0.17, 0.17, 0.17], color, [x, y, z])
                 for i, (x, y, z) in enumerate([(0.18, 0.12, 0.05), (-0.18, 0.12, 0.05), (0.1, 0.22, 0.1),
                                                (-0.1, 0.22, 0.1), (0, 0.25, -0.05), (0.2, -0.02, -0.08),
                                                (-0.2, -0.02, -0.08)])]
        return [part("Cap", "Sphere", [0.5, 0.42, 0.48], color, [0, 0.09, -0.05])] + curls
    if key == "Pigtails":
        return [part("Cap", "Sphere", [0.5, 0.4, 0.48], color, [0, 0.1, -0.05]),
                *pair("Tail", "Capsule", [0.14, 0.16, 0.14], color, 0.28, 0.02, -0.04, rotation=[0, 0, -35])]
    if key == "Messy":
        tufts = [part(f"Tuft{i}", "Cone", [0.12, 0.22, 0.12], color, [x, 0.2, z], rotation=[rx, 0, rz])
                 for i, (x, z, rx, rz) in enumerate([(0.12, 0.05, 20, -40), (-0.12, 0.02, -15, 35),
                                                     (0, -0.1, -40, 5), (0.05, 0.1, 35, -10)])]
        return [part("Cap", "Sphere", [0.49, 0.36, 0.47], color, [0, 0.1, -0.06])] + tufts
    if key == "Spikes":
        return [part(f"Spike{i}", "Cone", [0.09, 0.26, 0.09], color, [0, 0.25, z], rotation=[rx, 0, 0])
                for i, (z, rx) in enumerate([(0.12, 25), (0.02, 5), (-0.08, -15), (-0.16, -35)])]
    raise ValueError(key)


def hat(key):
    c = HATS[item_id("Hat", key)].color
    if key == "Crown":
        points = [part(f"Point{i}", "Cone", [0.08, 0.14, 0.08], c, [x, 0.4, z])
                  for i, (x, z) in enumerate([(0, 0.16), (0.15, 0.05), (-0.15, 0.05), (0.09, -0.13), (-0.09, -0.13)])]
        return [part("Ring", "Cylinder", [0.36, 0.12, 0.36], c, [0, 0.3, 0]),
                part("Gem", "Sphere", [0.07, 0.07, 0.04], "#E91E63", [0, 0.3, 0.18])] + points
    if key == "Bonnet":
        return [part("Hood", "Sphere", [0.54, 0.48, 0.5], c, [0, 0.08, -0.06]),
                part("Frill", "Cylinder", [0.52, 0.05, 0.52], "#FFFFFF", [0, 0.0, 0.04], rotation=[75, 0, 0]),
                *pair("Ribbon", "Capsule", [0.04, 0.1, 0.04], "#EC407A", 0.16, -0.22, 0.1)]
    if key == "Bucket":
        return [part("Pail", "Cylinder", [0.46, 0.36, 0.46], c, [0, 0.3, 0], rotation=[0, 0, 8]),
                part("Rim", "Cylinder", [0.5, 0.04, 0.5], "#607D8B", [0.01, 0.13, 0], rotation=[0, 0, 8]),
                part("Handle", "Box", [0.5, 0.03, 0.03], "#607D8B", [0, 0.48, 0], rotation=[0, 0, 8])]
    if key == "Cone":
        return [part("Cone", "Cone", [0.4, 0.55, 0.4], c, [0, 0.42, 0]),
                part("Stripe", "Cylinder", [0.27, 0.07, 0.27], "#FFFFFF", [0, 0.45, 0]),
                part("Base", "Box", [0.46, 0.05, 0.46], c, [0, 0.17, 0])]
    raise ValueError(key)


def toy(key):
    c = TOYS[item_id("Toy", key)].color
    if key == "Teddy":
        return [part("Belly", "Sphere", [0.22, 0.26, 0.2], c, [0, 0, 0]),
                part("Head", "Sphere", [0.18, 0.17, 0.17], c, [0, 0.19, 0]),
                *pair("Ear", "Sphere", [0.07, 0.07, 0.05], c, 0.07, 0.27, 0),
                part("Snout", "Sphere", [0.08, 0.06, 0.06], "#D7CCC8", [0, 0.17, 0.08]),
                part("Bow", "Box", [0.1, 0.05, 0.03], "#E53935", [0, 0.1, 0.09])]
    if key == "Rattle":
        return [part("Handle", "Cylinder", [0.05, 0.22, 0.05], "#FFFFFF", [0, -0.05, 0]),
                part("Ball", "Sphere", [0.2, 0.2, 0.2], c, [0, 0.14, 0]),
                part("Ring", "Cylinder", [0.22, 0.03, 0.22], "#FFD54F", [0, 0.14, 0], rotation=[90, 0, 0])]
    if key == "Sock":
        return [part("Leg", "Capsule", [0.1, 0.12, 0.1], c, [0, 0.02, 0]),
                part("Foot", "Capsule", [0.1, 0.08, 0.1], c, [0, -0.12, 0.06], rotation=[70, 0, 0]),
                part("Hole", "Sphere", [0.04, 0.04, 0.02], "#424242", [0, 0.04, 0.05]),
                *[part(f"Stink{i}", "Sphere", [0.06, 0.06, 0.06], "#9CCC65", [x, 0.22 + 0.07 * i, 0], unlit=True)
                  for i, x in enumerate([0.04, -0.04, 0.05])]]
    if key == "Fish":
        return [part("Body", "Sphere", [0.1, 0.14, 0.3], c, [0, 0, 0]),
                part("Tail", "Cone", [0.14, 0.12, 0.04], c, [0, 0, -0.18], rotation=[-90, 0, 0]),
                part("Eye", "Sphere", [0.04, 0.04, 0.04], "#FFFFFF", [0.04, 0.03, 0.1]),
                part("Bone", "Box", [0.02, 0.1, 0.2], "#ECEFF1", [0, 0.06, 0])]
    raise ValueError(key)


def spray_can(color):
    return [part("Can", "Cylinder", [0.26, 0.5, 0.26], color, [0, 0, 0], shadow=True),
            part("Cap", "Cylinder", [0.2, 0.1, 0.2], "#ECEFF1", [0, 0.3, 0]),
            part("Nozzle", "Box", [0.06, 0.05, 0.08], "#424242", [0, 0.37, 0.06]),
            part("Mist", "Sphere", [0.24, 0.16, 0.16], color, [0, 0.4, 0.26], unlit=True)]


def wings(key):
    if key == "Angel":
        return [part(f"Wing{side}", "Sphere", [0.5, 0.62, 0.08], "#FFFFFF", [sx * 0.26, 0, 0],
                     rotation=[0, sx * 20, sx * 22]) for side, sx in (("L", 1), ("R", -1))] + [
            part("Halo", "Cylinder", [0.3, 0.03, 0.3], "#FFD54F", [0, 0.42, 0], unlit=True)]
    if key == "Devil":
        return [part(f"Wing{side}", "Cone", [0.36, 0.5, 0.06], "#4A0000", [sx * 0.26, 0, 0],
                     rotation=[0, 0, sx * 60]) for side, sx in (("L", 1), ("R", -1))] + [
            *pair("Horn", "Cone", [0.08, 0.2, 0.08], "#D50000", 0.1, 0.4, 0, rotation=[0, 0, -20]),
            part("Tail", "Cone", [0.1, 0.16, 0.04], "#D50000", [0, -0.4, 0], rotation=[180, 0, 0])]
    raise ValueError(key)


def model(kind, key):
    """The parts of one item as shown above its pickup."""
    items = KINDS[kind]
    it = items[item_id(kind, key)]
    if kind == "Diaper":
        return diaper(it.color)
    if kind == "Dress":
        return dress(key)
    if kind == "Hair":
        return [part("Scalp", "Sphere", [0.44, 0.44, 0.44], SKIN, [0, 0, 0])] + hair(key, it.color)
    if kind == "Hat":
        return hat(key)
    if kind == "Toy":
        return toy(key)
    if kind == "HairSpray":
        return spray_can(it.color)
    if kind == "AngelWings":
        return wings(key)
    raise ValueError(kind)


def look_name(kind, key):
    return f"babymakeover_look_{kind.lower()}_{key.lower()}"


def look(kind, key, scale):
    """A pickup look template: the item, enlarged to read from afar."""
    return obj(f"Look_{kind}_{key}", scale=[scale] * 3, children=model(kind, key))
