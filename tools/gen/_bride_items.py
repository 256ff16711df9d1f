"""The bride make-over's items, shared by the bride who wears them and the pickups that show them.

Each kind lists its good and its bad items in item-id order: a positive pickup of id i puts on
`good[i]`, a negative one `bad[i]` (the bride's arrays `<Kind>_Good` and `<Kind>_Bad`, of equal
length). Rings are one array for both kinds: the good rings first, then the bad ones. Every item
says its label on the track, its meter change and its main colour.
"""

from __future__ import annotations

from dataclasses import dataclass

from scenegen import obj, part

SKIN = "#F6D2B8"


@dataclass(frozen=True)
class Item:
    key: str      # object and template name part
    label: str    # the sign over the pickup
    value: float  # meter change (negative for a bad item)
    color: str


# kind: (good items, bad items); the index in each list is the item id
KINDS = {
    "Dress": ([Item("Gown", "WEDDING GOWN", 0.2, "#FFFFFF"), Item("Lace", "LACE DRESS", 0.2, "#FFF3E0")],
              [Item("Sweats", "OLD SWEATS", -0.2, "#9E9E9E"), Item("Rags", "RAGS", -0.2, "#8D6E63")]),
    "Hair": ([Item("Bun", "ELEGANT BUN", 0.15, "#F9D36B"), Item("Curls", "LONG CURLS", 0.15, "#8D5524")],
             [Item("Messy", "MESSY", -0.15, "#6D4C41"), Item("Punk", "GREEN PUNK", -0.15, "#76FF03")]),
    "FlowerHeadBand": ([Item("Roses", "ROSE CROWN", 0.1, "#FF80AB"), Item("Daisies", "DAISY CROWN", 0.1, "#FFFFFF")],
                       [Item("Weeds", "DRY WEEDS", -0.1, "#8D6E63"), Item("Sticks", "STICKS", -0.1, "#5D4037")]),
    "Necklace": ([Item("Pearls", "PEARLS", 0.1, "#FFFDE7"), Item("Diamond", "DIAMONDS", 0.1, "#B3E5FC")],
                 [Item("Garlic", "GARLIC", -0.1, "#F5F5DC"), Item("Chain", "RUSTY CHAIN", -0.1, "#8D6E63")]),
    "Bouquet": ([Item("Roses", "RED ROSES", 0.15, "#E53935"), Item("Lilies", "WHITE LILIES", 0.15, "#FFFFFF")],
                [Item("Weeds", "WEEDS", -0.15, "#827717"), Item("Onions", "ONIONS", -0.15, "#CE93D8")]),
    "Perfume": ([Item("Rose", "ROSE PERFUME", 0.1, "#F48FB1"), Item("Vanilla", "VANILLA", 0.1, "#FFD54F")],
                [Item("Stink", "STINKY", -0.1, "#7CB342"), Item("Fishy", "FISHY", -0.1, "#78909C")]),
}
RINGS = [Item("Diamond", "DIAMOND RING", 0.15, "#B3E5FC"), Item("Gold", "GOLD RING", 0.15, "#FFD54F"),
         Item("Plastic", "TOY RING", -0.15, "#FF7043"), Item("Onion", "ONION RING", -0.15, "#D7CCC8")]
SHOWERS = (Item("Sparkle", "SPARKLE SHOWER", 0.2, "#80DEEA"), Item("Mud", "MUD SHOWER", -0.2, "#6D4C41"))
WINGS_COLOR = "#FFFFFF"

ARRAYS = {"Dress": "Dresses", "Hair": "Hair", "FlowerHeadBand": "FlowerHeadBands", "Necklace": "Necklaces",
          "Bouquet": "Bouquets", "Perfume": "Perfumes"}


def items(kind, positive):
    return KINDS[kind][0 if positive else 1]


def item_id(kind, key, positive):
    if kind == "Ring":
        return next(i for i, it in enumerate(RINGS) if it.key == key)
    return next(i for i, it in enumerate(items(kind, positive)) if it.key == key)


def item(kind, key, positive):
    if kind == "Ring":
        return RINGS[item_id(kind, key, positive)]
    if kind == "Shower":
        return SHOWERS[0 if positive else 1]
    return items(kind, positive)[item_id(kind, key, positive)]


def look_name(kind, key):
    return f"bride_look_{kind.lower()}_{key.lower()}"


# [SECTION] Models, in the bride's body space (a slim torso centred 1.05 above her feet) or head space

def pair(name, kind, size, color, x, y, z, *, rotation=None):
    return [part(f"{name}{side}", kind, size, color, [sx * x, y, z],
                 rotation=[rotation[0], sx * rotation[1], sx * rotation[2]] if rotation else None)
            for side, sx in (("L", 1), ("R", -1))]


def dress(key):
    if key == "Gown":
        return [part("Bodice", "Capsule", [0.44, 0.3, 0.33], "#FFFFFF", [0, 0.05, 0], shadow=True),
                part("Skirt", "Cone", [1.3, 1.05, 1.2], "#FFFFFF", [0, -0.55, 0], shadow=True),
                part("Sash", "Cylinder", [0.46, 0.07, 0.36], "#F8BBD0", [0, -0.1, 0]),
                part("Bow", "Sphere", [0.22, 0.12, 0.08], "#F48FB1", [0, -0.1, -0.19]),
                *[part(f"Pearl{i}", "Sphere", [0.06, 0.06, 0.06], "#FFE082", [x, y, 0.47 + 0.2 * (y + 1.0)])
                  for i, (x, y) in enumerate([(-0.25, -0.8), (0.25, -0.8), (0, -0.6), (-0.4, -0.95), (0.4, -0.95)])]]
    if key == "Lace":
        return [part("Bodice", "Capsule", [0.44, 0.3, 0.33], "#FFF3E0", [0, 0.05, 0], shadow=True),
                part("Skirt", "Cone", [0.95, 1.0, 0.9], "#FFF3E0", [0, -0.55, 0], shadow=True),
                part("Train", "Box", [0.6, 0.04, 0.8], "#FFF3E0", [0, -1.02, -0.5], rotation=[-6, 0, 0]),
                *[part(f"Lace{i}", "Cylinder", [0.96 - 0.12 * i, 0.04, 0.9 - 0.12 * i], "#FFCCBC",
                       [0, -0.9 + 0.2 * i, 0]) for i in range(3)]]
    if key == "Sweats":
        return [part("Hoodie", "Capsule", [0.5, 0.34, 0.38], "#9E9E9E", [0, 0.02, 0], shadow=True),
                part("Pocket", "Box", [0.3, 0.12, 0.04], "#757575", [0, -0.12, 0.18]),
                part("Stain", "Sphere", [0.14, 0.1, 0.03], "#6D4C41", [0.1, 0.1, 0.19]),
                part("Pants", "Cylinder", [0.42, 0.5, 0.34], "#757575", [0, -0.5, 0])]
    if key == "Rags":
        return [part("Sack", "Capsule", [0.5, 0.36, 0.36], "#8D6E63", [0, -0.05, 0], shadow=True),
                part("Patch1", "Box", [0.14, 0.14, 0.02], "#4E342E", [0.1, 0.05, 0.18], rotation=[0, 0, 15]),
                part("Patch2", "Box", [0.12, 0.12, 0.02], "#A1887F", [-0.12, -0.2, 0.18], rotation=[0, 0, -20]),
                part("Hem", "Cone", [0.6, 0.45, 0.55], "#795548", [0, -0.45, 0])]
    raise ValueError(key)


def hair(key, color):
    if key == "Bun":
        return [part("Cap", "Sphere", [0.5, 0.44, 0.48], color, [0, 0.08, -0.05]),
                part("Bun", "Sphere", [0.26, 0.26, 0.26], color, [0, 0.22, -0.22]),
                part("Pin", "Sphere", [0.07, 0.07, 0.07], "#FFFFFF", [0.1, 0.3, -0.22])]
    if key == "Curls":
        curls = [part(f"Curl{i}", "Sphere", [0.18, 0.2, 0.18], color, [x, y, -0.14])
                 for i, (x, y) in enumerate([(0.2, -0.15), (-0.2, -0.15), (0.16, -0.35), (-0.16, -0.35),
                                             (0.1, -0.52), (-0.1, -0.52)])]
        return [part("Cap", "Sphere", [0.52, 0.46, 0.5], color, [0, 0.08, -0.06])] + curls
    if key == "Messy":
        tufts = [part(f"Tuft{i}", "Cone", [0.13, 0.24, 0.13], color, [x, 0.22, z], rotation=[rx, 0, rz])
                 for i, (x, z, rx, rz) in enumerate([(0.13, 0.05, 20, -45), (-0.13, 0.02, -15, 40),
                                                     (0, -0.12, -45, 5), (0.06, 0.12, 35, -12), (-0.18, -0.1, -20, 60)])]
        return [part("Cap", "Sphere", [0.5, 0.4, 0.48], color, [0, 0.08, -0.06])] + tufts
    if key == "Punk":
        return [part(f"Spike{i}", "Cone", [0.1, 0.34, 0.1], color, [0, 0.28, z], rotation=[rx, 0, 0])
                for i, (z, rx) in enumerate([(0.14, 30), (0.04, 8), (-0.06, -12), (-0.15, -35)])]
    raise ValueError(key)


def head_band(key, color):
    centre = {"Roses": "#FF4081", "Daisies": "#FFD54F", "Weeds": "#6D4C41", "Sticks": "#4E342E"}[key]
    band = part("Band", "Cylinder", [0.5, 0.04, 0.5], "#66BB6A" if key in ("Roses", "Daisies") else "#5D4037",
                [0, 0.17, 0], rotation=[-12, 0, 0])
    if key in ("Roses", "Daisies"):
        blooms = [part(f"Bloom{i}", "Sphere", [0.12, 0.12, 0.08], color if i % 2 == 0 else centre,
                       [0.25 * x, 0.19 + 0.03 * abs(x), 0.25 * z]) for i, (x, z) in
                  enumerate([(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (0.7, -0.7), (-0.7, -0.7)])]
    else:
        blooms = [part(f"Twig{i}", "Cylinder", [0.03, 0.2, 0.03], color, [0.25 * x, 0.26, 0.25 * z],
                       rotation=[25 * z, 0, -25 * x]) for i, (x, z) in
                  enumerate([(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (0, -1)])]
    return [band] + blooms


def necklace(key, color):
    beads = []
    for i in range(7):
        x = -0.15 + 0.05 * i
        y = 0.14 - 0.1 * (1 - (abs(x) / 0.15) ** 2)
        size = 0.07 if key != "Garlic" else 0.1
        beads.append(part(f"Bead{i}", "Sphere", [size] * 3, color, [x, y, 0.17]))
    if key == "Diamond":
        beads.append(part("Stone", "Sphere", [0.12, 0.14, 0.06], "#E1F5FE", [0, 0.0, 0.2], unlit=True))
    if key == "Chain":
        beads.append(part("Lock", "Box", [0.12, 0.12, 0.05], "#5D4037", [0, 0.0, 0.19]))
    return beads


def bouquet(key, color):
    if key in ("Roses", "Lilies"):
        blooms = [part(f"Bloom{i}", "Sphere", [0.14, 0.14, 0.14], color, [x, 0.16 + y, z])
                  for i, (x, y, z) in enumerate([(0, 0.06, 0), (0.09, 0, 0.05), (-0.09, 0, 0.05), (0.05, 0.02, -0.08),
                                                 (-0.05, 0.02, -0.08)])]
        return [part("Stems", "Cone", [0.14, 0.24, 0.14], "#43A047", [0, 0, 0], rotation=[180, 0, 0]),
                part("Ribbon", "Cylinder", [0.1, 0.04, 0.1], "#F8BBD0", [0, 0.02, 0])] + blooms
    if key == "Weeds":
        return [part("Stems", "Cone", [0.12, 0.24, 0.12], "#6D4C41", [0, 0, 0], rotation=[180, 0, 0])] + [
            part(f"Weed{i}", "Cone", [0.05, 0.26, 0.05], color, [x, 0.22, z], rotation=[z * 120, 0, -x * 120])
            for i, (x, z) in enumerate([(0.06, 0), (-0.06, 0.02), (0, 0.06), (0.02, -0.06)])]
    if key == "Onions":
        return [part("Stems", "Cone", [0.12, 0.24, 0.12], "#9CCC65", [0, 0, 0], rotation=[180, 0, 0])] + [
            part(f"Onion{i}", "Sphere", [0.14, 0.16, 0.14], color, [x, 0.18, z])
            for i, (x, z) in enumerate([(0.06, 0), (-0.06, 0.02), (0, -0.07)])]
    raise ValueError(key)


def perfume_cloud(key, color):
    """What a perfume leaves around the bride: sparkles or a stink cloud."""
    good = key in ("Rose", "Vanilla")
    if good:
        return [part(f"Sparkle{i}", "Sphere", [0.09, 0.09, 0.09], color, [x, y, z], unlit=True)
                for i, (x, y, z) in enumerate([(0.45, 1.7, 0), (-0.45, 1.4, 0.1), (0.35, 0.9, 0.2), (-0.4, 0.7, -0.1),
                                               (0.1, 2.1, 0.1), (-0.2, 1.95, -0.2)])]
    return [part(f"Puff{i}", "Sphere", [0.28, 0.22, 0.28], color, [x, y, z])
            for i, (x, y, z) in enumerate([(0.4, 1.5, 0), (-0.42, 1.2, 0.1), (0.3, 0.8, -0.2), (0, 1.95, -0.25)])] + [
        part(f"Fly{i}", "Sphere", [0.05, 0.05, 0.05], "#212121", [x, y, 0.2])
        for i, (x, y) in enumerate([(0.5, 1.8), (-0.55, 1.6), (0.6, 1.1)])]


def ring(key, color):
    stone = {"Diamond": "#E1F5FE", "Gold": "#FF4081", "Plastic": "#29B6F6", "Onion": "#D7CCC8"}[key]
    if key == "Onion":
        return [part("Band", "Cylinder", [0.2, 0.06, 0.2], color, [0, 0, 0], rotation=[90, 0, 0])]
    return [part("Band", "Cylinder", [0.15, 0.04, 0.15], color, [0, 0, 0], rotation=[90, 0, 0]),
            part("Stone", "Sphere", [0.1, 0.1, 0.1], stone, [0, 0.09, 0], unlit=key == "Diamond")]


def shower_head(color):
    """A shower on its post across a lane, water (or mud) raining from it."""
    drops = [part(f"Drop{i}", "Capsule", [0.06, 0.1, 0.06], color, [x, y, z], unlit=True)
             for i, (x, y, z) in enumerate([(-0.4, 1.6, 0), (0, 1.3, 0.1), (0.4, 1.7, -0.1), (-0.2, 0.9, 0),
                                            (0.25, 1.0, 0.1), (0, 1.9, 0)])]
    return [part("Post", "Cylinder", [0.08, 2.4, 0.08], "#B0BEC5", [-0.8, 1.2, 0]),
            part("Arm", "Cylinder", [0.06, 0.8, 0.06], "#B0BEC5", [-0.4, 2.4, 0], rotation=[0, 0, 90]),
            part("Head", "Cylinder", [0.5, 0.1, 0.5], "#CFD8DC", [0, 2.35, 0])] + drops


def perfume_bottle(key, color):
    good = key in ("Rose", "Vanilla")
    return [part("Bottle", "Sphere" if good else "Box", [0.4, 0.5, 0.3] if good else [0.34, 0.48, 0.3], color,
                 [0, 0, 0], shadow=True),
            part("Neck", "Cylinder", [0.1, 0.12, 0.1], "#FFFFFF" if good else "#5D4037", [0, 0.3, 0]),
            part("Cap", "Sphere" if good else "Box", [0.16, 0.16, 0.16], "#FFD54F" if good else "#33691E",
                 [0, 0.42, 0]),
            *([] if good else [part("Fume", "Sphere", [0.3, 0.2, 0.2], "#9CCC65", [0.12, 0.6, 0], unlit=True)])]


def model(kind, key, positive):
    """The parts of one item as shown over its pickup."""
    it = item(kind, key, positive)
    if kind == "Dress":
        return [part("Form", "Capsule", [0.3, 0.25, 0.22], SKIN, [0, 0, 0])] + dress(key)
    if kind == "Hair":
        return [part("Scalp", "Sphere", [0.44, 0.44, 0.44], SKIN, [0, 0, 0])] + hair(key, it.color)
    if kind == "FlowerHeadBand":
        return head_band(key, it.color)
    if kind == "Necklace":
        return necklace(key, it.color)
    if kind == "Bouquet":
        return bouquet(key, it.color)
    if kind == "Perfume":
        return perfume_bottle(key, it.color)
    if kind == "Ring":
        return ring(key, it.color)
    if kind == "Shower":
        return shower_head(it.color)
    raise ValueError(kind)


def look(kind, key, positive, scale):
    return obj(f"Look_{kind}_{key}", scale=[scale] * 3, children=model(kind, key, positive))


def all_looks():
    """(kind, key, positive) of every pickup look."""
    out = []
    for kind, (good, bad) in KINDS.items():
        out += [(kind, it.key, True) for it in good] + [(kind, it.key, False) for it in bad]
    out += [("Ring", it.key, it.value > 0) for it in RINGS]
    out += [("Shower", SHOWERS[0].key, True), ("Shower", SHOWERS[1].key, False)]
    return out
