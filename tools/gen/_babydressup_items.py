"""The baby dress-up's items, shared by the giant baby who wears them and the pickups that show
them.

Every kind has a good and a bad list, each in item-id order: a good pickup's id indexes the
baby's good array of that kind, a bad pickup's its bad array. An item says its label on the track
and its meter change in the first variant. The models are built in the space of the body part
that wears them (a figure's body, head, foot or forearm; see scenegen.figures)."""

from __future__ import annotations

from dataclasses import dataclass

from scenegen import obj, part


@dataclass(frozen=True)
class Item:
    key: str        # template and object name part
    label: str      # the sign over the pickup
    value: float    # meter change (negative for the bad ones)


KINDS = {
    "Suit": ([Item("Tuxedo", "TUXEDO", 0.1), Item("BlueSuit", "SHARP SUIT", 0.1)],
             [Item("Pajamas", "DIRTY PJS", -0.1), Item("Rags", "RAGS", -0.1)]),
    "Tie": ([Item("BowTie", "BOW TIE", 0.1), Item("SilkTie", "SILK TIE", 0.1)],
            [Item("StainedTie", "STAINED TIE", -0.1), Item("Rope", "OLD ROPE", -0.1)]),
    "Hats": ([Item("TopHat", "TOP HAT", 0.1), Item("Fedora", "FEDORA", 0.1)],
             [Item("Bucket", "BUCKET", -0.1), Item("Pot", "COOKING POT", -0.1)]),
    "Shoes": ([Item("Loafers", "SHINY SHOES", 0.1), Item("Sneakers", "SNEAKERS", 0.1)],
              [Item("Boots", "MUDDY BOOTS", -0.1), Item("FlipFlops", "FLIP-FLOPS", -0.1)]),
    "Glasses": ([Item("Shades", "COOL SHADES", 0.1), Item("GoldRims", "GOLD GLASSES", 0.1)],
                [Item("Broken", "BROKEN GLASSES", -0.1), Item("Googly", "GOOGLY EYES", -0.1)]),
    "Watch": ([Item("GoldWatch", "GOLD WATCH", 0.1), Item("SmartWatch", "SMART WATCH", 0.1)],
              [Item("ToyWatch", "TOY WATCH", -0.1), Item("Rusty", "RUSTY WATCH", -0.1)]),
    "Mask": ([Item("Hero", "HERO MASK", 0.1), Item("Masquerade", "PARTY MASK", 0.1)],
             [Item("Monster", "MONSTER", -0.1), Item("PaperBag", "PAPER BAG", -0.1)]),
}

# Where each kind is worn on the figure: the body part it is a child of.
WORN_ON = {"Suit": "Body", "Tie": "Body", "Hats": "Head", "Glasses": "Head", "Mask": "Head",
           "Watch": "ArmL", "Shoes": "Shoe"}
# The baby's array fields of a kind (good, bad); the shoes have a right and a left one.
FIELDS = {"Suit": "Suits", "Tie": "Ties", "Hats": "Hats", "Glasses": "Glasses", "Watch": "Watches",
          "Mask": "Masks", "Shoes": "Shoes"}


def items(kind, good):
    return KINDS[kind][0 if good else 1]


def item(kind, good, key):
    return next(it for it in items(kind, good) if it.key == key)


def item_id(kind, good, key):
    return next(i for i, it in enumerate(items(kind, good)) if it.key == key)


def pair(name, shape, size, color, x, y, z, *, rotation=None):
    """A left and a right piece mirrored in x."""
    return [part(f"{name}{side}", shape, size, color, [sx * x, y, z],
                 rotation=[rotation[0], sx * rotation[1], sx * rotation[2]] if rotation else None)
            for side, sx in (("L", 1), ("R", -1))]


# [SECTION] Models (body 0.4 x 0.6 x 0.28 around its centre, head 0.46, shoe 0.18 x 0.1 x 0.3)

def suit(key):
    if key == "Tuxedo":
        return [part("Jacket", "Capsule", [0.46, 0.31, 0.33], "#212121", shadow=True),
                part("Shirt", "Box", [0.14, 0.34, 0.02], "#FFFFFF", [0, 0.06, 0.165]),
                *pair("Lapel", "Box", [0.06, 0.26, 0.02], "#424242", 0.09, 0.08, 0.17, rotation=[0, 0, -12]),
                part("Shorts", "Capsule", [0.44, 0.16, 0.31], "#212121", [0, -0.28, 0]),
                *pair("Button", "Sphere", [0.04, 0.04, 0.02], "#FFD54F", 0.0, -0.08, 0.175)]
    if key == "BlueSuit":
        return [part("Jacket", "Capsule", [0.46, 0.31, 0.33], "#1565C0", shadow=True),
                part("Shirt", "Box", [0.14, 0.34, 0.02], "#E3F2FD", [0, 0.06, 0.165]),
                part("Pocket", "Box", [0.09, 0.03, 0.02], "#FFFFFF", [0.12, 0.14, 0.17]),
                part("Shorts", "Capsule", [0.44, 0.16, 0.31], "#0D47A1", [0, -0.28, 0])]
    if key == "Pajamas":
        return [part("Top", "Capsule", [0.45, 0.31, 0.32], "#C5B358", shadow=True),
                part("Stain1", "Sphere", [0.14, 0.1, 0.04], "#6D4C41", [0.08, 0.05, 0.16]),
                part("Stain2", "Sphere", [0.1, 0.08, 0.04], "#8D6E63", [-0.1, -0.12, 0.155]),
                part("Bottoms", "Capsule", [0.43, 0.16, 0.3], "#A1887F", [0, -0.28, 0])]
    if key == "Rags":
        return [part("Top", "Capsule", [0.45, 0.3, 0.32], "#8D7B68", shadow=True),
                part("Patch1", "Box", [0.12, 0.12, 0.02], "#4E342E", [0.08, 0.06, 0.165], rotation=[0, 0, 15]),
                part("Patch2", "Box", [0.1, 0.1, 0.02], "#BCAAA4", [-0.1, -0.1, 0.16], rotation=[0, 0, -20]),
                part("Hem", "Cone", [0.56, 0.3, 0.5], "#8D7B68", [0, -0.26, 0])]
    raise ValueError(key)


def tie(key):
    if key == "BowTie":
        return [*pair("Wing", "Cone", [0.12, 0.12, 0.05], "#E53935", 0.065, 0.25, 0.18, rotation=[0, 0, 90]),
                part("Knot", "Sphere", [0.06, 0.06, 0.05], "#B71C1C", [0, 0.25, 0.19])]
    if key == "SilkTie":
        return [part("Knot", "Box", [0.07, 0.06, 0.03], "#FFC107", [0, 0.25, 0.18]),
                part("Blade", "Box", [0.09, 0.3, 0.02], "#FFC107", [0, 0.07, 0.182]),
                *[part(f"Stripe{i}", "Box", [0.092, 0.02, 0.022], "#6A1B9A", [0, 0.18 - 0.08 * i, 0.183])
                  for i in range(3)],
                part("Tip", "Cone", [0.09, 0.05, 0.02], "#FFC107", [0, -0.1, 0.182], rotation=[180, 0, 0])]
    if key == "StainedTie":
        return [part("Knot", "Box", [0.07, 0.06, 0.03], "#9E9D24", [0, 0.25, 0.18]),
                part("Blade", "Box", [0.1, 0.32, 0.02], "#9E9D24", [0.02, 0.06, 0.182], rotation=[0, 0, 12]),
                part("Ketchup", "Sphere", [0.08, 0.07, 0.02], "#C62828", [0.02, 0.1, 0.194]),
                part("Mustard", "Sphere", [0.05, 0.05, 0.02], "#FBC02D", [0.04, -0.02, 0.194])]
    if key == "Rope":
        return [part(f"Loop{i}", "Cylinder", [0.05, 0.06, 0.05], "#A1887F", [0.02 * (i % 2), 0.24 - 0.09 * i, 0.18],
                     rotation=[0, 0, 25 - 50 * (i % 2)]) for i in range(4)] + [
            part("Fray", "Cone", [0.07, 0.06, 0.03], "#BCAAA4", [0, -0.12, 0.18], rotation=[180, 0, 0])]
    raise ValueError(key)


def hat(key):
    if key == "TopHat":
        return [part("Brim", "Cylinder", [0.62, 0.02, 0.62], "#212121", [0, 0.2, 0]),
                part("Crown", "Cylinder", [0.4, 0.2, 0.4], "#212121", [0, 0.4, 0], shadow=True),
                part("Band", "Cylinder", [0.41, 0.04, 0.41], "#E53935", [0, 0.26, 0])]
    if key == "Fedora":
        return [part("Brim", "Cylinder", [0.66, 0.02, 0.66], "#6D4C41", [0, 0.19, 0], rotation=[6, 0, 0]),
                part("Crown", "Sphere", [0.44, 0.3, 0.42], "#795548", [0, 0.3, 0], shadow=True),
                part("Band", "Cylinder", [0.45, 0.05, 0.43], "#212121", [0, 0.24, 0]),
                part("Feather", "Capsule", [0.04, 0.1, 0.02], "#FF7043", [0.2, 0.32, 0], rotation=[0, 0, -30])]
    if key == "Bucket":
        return [part("Pail", "Cylinder", [0.46, 0.18, 0.46], "#90A4AE", [0.02, 0.32, 0], rotation=[0, 0, 10]),
                part("Rim", "Cylinder", [0.5, 0.02, 0.5], "#607D8B", [0, 0.16, 0], rotation=[0, 0, 10]),
                part("Handle", "Box", [0.52, 0.03, 0.03], "#607D8B", [0.03, 0.5, 0], rotation=[0, 0, 10]),
                part("Drip", "Sphere", [0.06, 0.1, 0.04], "#4FC3F7", [0.2, 0.06, 0.18], unlit=True)]
    if key == "Pot":
        return [part("Pot", "Cylinder", [0.5, 0.14, 0.5], "#78909C", [0, 0.3, 0], rotation=[0, 0, -8]),
                part("Handle", "Box", [0.34, 0.05, 0.08], "#37474F", [0.38, 0.26, 0], rotation=[0, 0, -8]),
                part("Noodle1", "Capsule", [0.03, 0.12, 0.03], "#FFF176", [-0.18, 0.12, 0.12], rotation=[0, 0, 20]),
                part("Noodle2", "Capsule", [0.03, 0.1, 0.03], "#FFF176", [0.12, 0.1, 0.18], rotation=[0, 0, -15])]
    raise ValueError(key)


def shoe(key):
    """One shoe, in the space of the figure's shoe (the pair is two of these)."""
    if key == "Loafers":
        return [part("Shoe", "Box", [0.21, 0.12, 0.34], "#1B1B1B", [0, 0, 0.01], shadow=True),
                part("Shine", "Box", [0.08, 0.01, 0.1], "#FFFFFF", [0.03, 0.065, 0.1], unlit=True),
                part("Sole", "Box", [0.22, 0.03, 0.35], "#5D4037", [0, -0.06, 0.01])]
    if key == "Sneakers":
        return [part("Shoe", "Box", [0.21, 0.12, 0.34], "#E53935", [0, 0, 0.01], shadow=True),
                part("Sole", "Box", [0.23, 0.04, 0.36], "#FFFFFF", [0, -0.06, 0.01]),
                part("Swoosh", "Box", [0.01, 0.04, 0.16], "#FFFFFF", [0.11, 0.01, 0.02])]
    if key == "Boots":
        return [part("Boot", "Box", [0.22, 0.14, 0.34], "#558B2F", [0, 0, 0.01], shadow=True),
                part("Shaft", "Cylinder", [0.2, 0.12, 0.2], "#558B2F", [0, 0.16, -0.04]),
                part("Mud1", "Sphere", [0.16, 0.08, 0.14], "#5D4037", [0.03, -0.02, 0.12]),
                part("Mud2", "Sphere", [0.12, 0.1, 0.1], "#6D4C41", [-0.05, 0.12, -0.02])]
    if key == "FlipFlops":
        return [part("Sole", "Box", [0.2, 0.03, 0.34], "#FFEB3B", [0, -0.05, 0.02]),
                part("Strap", "Box", [0.19, 0.02, 0.02], "#29B6F6", [0, 0.0, 0.08], rotation=[0, 0, 0]),
                *pair("Toe", "Sphere", [0.05, 0.05, 0.05], "#F2C6A0", 0.05, -0.01, 0.17)]
    raise ValueError(key)


def glasses(key):
    if key == "Shades":
        return [*pair("Lens", "Box", [0.15, 0.08, 0.02], "#111111", 0.09, 0.04, 0.225),
                part("Bridge", "Box", [0.06, 0.02, 0.02], "#111111", [0, 0.06, 0.228]),
                *pair("Glint", "Box", [0.04, 0.015, 0.01], "#FFFFFF", 0.12, 0.06, 0.237, rotation=[0, 0, 20]),
                *pair("Arm", "Box", [0.02, 0.02, 0.2], "#111111", 0.2, 0.06, 0.13)]
    if key == "GoldRims":
        return [*pair("Rim", "Cylinder", [0.14, 0.012, 0.14], "#FFC107", 0.09, 0.04, 0.225, rotation=[90, 0, 0]),
                *pair("Lens", "Cylinder", [0.11, 0.005, 0.11], "#81D4FA", 0.09, 0.04, 0.23, rotation=[90, 0, 0]),
                part("Bridge", "Box", [0.05, 0.015, 0.015], "#FFC107", [0, 0.06, 0.228])]
    if key == "Broken":
        return [*pair("Rim", "Cylinder", [0.13, 0.012, 0.13], "#5D4037", 0.09, 0.02, 0.225, rotation=[90, 5, 0]),
                part("LensL", "Cylinder", [0.1, 0.005, 0.1], "#B0BEC5", [0.09, 0.02, 0.23], rotation=[90, 0, 0]),
                part("Crack", "Box", [0.1, 0.01, 0.01], "#212121", [0.09, 0.02, 0.235], rotation=[0, 0, 40]),
                part("Tape", "Box", [0.06, 0.05, 0.02], "#FFFFFF", [0, 0.03, 0.23])]
    if key == "Googly":
        return [*pair("Eye", "Sphere", [0.14, 0.14, 0.08], "#FFFFFF", 0.09, 0.06, 0.26),
                part("PupilL", "Sphere", [0.06, 0.06, 0.04], "#111111", [0.12, 0.02, 0.3]),
                part("PupilR", "Sphere", [0.06, 0.06, 0.04], "#111111", [-0.06, 0.1, 0.3]),
                *pair("Spring", "Cylinder", [0.02, 0.03, 0.02], "#9E9E9E", 0.09, 0.06, 0.22, rotation=[90, 0, 0])]
    raise ValueError(key)


def watch(key):
    """On the left forearm, just above the hand (arm space: the hand hangs at y -0.52)."""
    y = -0.4
    if key == "GoldWatch":
        return [part("Band", "Cylinder", [0.17, 0.03, 0.17], "#FFC107", [0, y, 0]),
                part("Face", "Cylinder", [0.1, 0.015, 0.1], "#FFF8E1", [0, y, 0.085], rotation=[90, 0, 0]),
                part("Bezel", "Cylinder", [0.12, 0.01, 0.12], "#FFB300", [0, y, 0.08], rotation=[90, 0, 0])]
    if key == "SmartWatch":
        return [part("Band", "Cylinder", [0.17, 0.03, 0.17], "#263238", [0, y, 0]),
                part("Screen", "Box", [0.1, 0.1, 0.02], "#00E5FF", [0, y, 0.09], unlit=True)]
    if key == "ToyWatch":
        return [part("Band", "Cylinder", [0.18, 0.035, 0.18], "#F48FB1", [0, y, 0]),
                part("Face", "Sphere", [0.1, 0.1, 0.04], "#C6FF00", [0, y, 0.09]),
                part("Sticker", "Box", [0.05, 0.05, 0.01], "#FF5722", [0, y, 0.11])]
    if key == "Rusty":
        return [part("Band", "Cylinder", [0.17, 0.03, 0.17], "#8D4E2A", [0, y, 0]),
                part("Face", "Cylinder", [0.1, 0.015, 0.1], "#A1887F", [0, y, 0.085], rotation=[90, 0, 0]),
                part("Crack", "Box", [0.08, 0.01, 0.01], "#3E2723", [0, y, 0.095], rotation=[0, 0, 35])]
    raise ValueError(key)


def mask(key):
    if key == "Hero":
        return [part("Band", "Box", [0.44, 0.1, 0.03], "#D32F2F", [0, 0.04, 0.21]),
                *pair("EyeHole", "Sphere", [0.08, 0.05, 0.02], "#FFFFFF", 0.09, 0.04, 0.227),
                *pair("Tail", "Box", [0.04, 0.14, 0.02], "#D32F2F", 0.06, -0.02, -0.23, rotation=[0, 0, 20])]
    if key == "Masquerade":
        return [*pair("Wing", "Sphere", [0.2, 0.13, 0.04], "#AB47BC", 0.09, 0.05, 0.215),
                *pair("Gem", "Sphere", [0.04, 0.04, 0.02], "#FFD54F", 0.17, 0.1, 0.225),
                part("Feather", "Capsule", [0.04, 0.12, 0.02], "#FFD54F", [0.2, 0.2, 0.2], rotation=[0, 0, -25])]
    if key == "Monster":
        return [part("Face", "Sphere", [0.48, 0.46, 0.36], "#7CB342", [0, 0, 0.08], shadow=True),
                *pair("Eye", "Sphere", [0.1, 0.1, 0.04], "#FFEB3B", 0.1, 0.06, 0.25, ),
                *[part(f"Fang{i}", "Cone", [0.04, 0.06, 0.03], "#FFFFFF", [-0.06 + 0.04 * i, -0.12, 0.25],
                       rotation=[180, 0, 0]) for i in range(4)],
                *pair("Horn", "Cone", [0.06, 0.14, 0.06], "#33691E", 0.14, 0.24, 0.05, rotation=[0, 0, -20])]
    if key == "PaperBag":
        return [part("Bag", "Box", [0.52, 0.56, 0.5], "#C8A165", [0, 0.04, 0], shadow=True),
                *pair("Hole", "Sphere", [0.08, 0.08, 0.02], "#212121", 0.1, 0.06, 0.25),
                part("Scowl", "Box", [0.14, 0.02, 0.02], "#5D4037", [0, -0.1, 0.25]),
                part("Fold", "Box", [0.52, 0.03, 0.02], "#A1887F", [0, 0.3, 0.245])]
    raise ValueError(key)


BUILD = {"Suit": suit, "Tie": tie, "Hats": hat, "Shoes": shoe, "Glasses": glasses, "Watch": watch, "Mask": mask}


def model(kind, key):
    """The parts of one item as worn (one shoe for the shoes)."""
    return BUILD[kind](key)


def look_name(kind, good, key):
    return f"babydressup_look_{kind.lower()}_{'good' if good else 'bad'}_{key.lower()}"


# How the pickups show an item: its parts re-centred and enlarged to read from afar.
LOOK = {
    "Suit": (1.6, [0, 0, 0], None),
    "Tie": (3.0, [0, -0.1, -0.18], None),
    "Hats": (2.0, [0, -0.3, 0], None),
    "Glasses": (3.2, [0, -0.04, -0.22], None),
    "Watch": (3.4, [0, 0.4, 0], [0, 0, 0]),
    "Mask": (2.2, [0, 0, -0.1], None),
}


def look(kind, good, key):
    """A pickup look template: the item enlarged; a pair of shoes side by side."""
    name = f"Look_{kind}_{key}"
    if kind == "Shoes":
        return obj(name, scale=[2.4] * 3, position=[0, -0.2, 0], children=[
            obj(f"Shoe{side}", position=[sx * 0.14, 0, 0], children=model(kind, key))
            for side, sx in (("L", 1), ("R", -1))])
    scale, offset, _ = LOOK[kind]
    return obj(name, scale=[scale] * 3, children=[obj("Item", position=offset, children=model(kind, key))])
