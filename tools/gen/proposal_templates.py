"""The proposal's choice looks: what wins the couple over (roses, chocolates, a love letter,
perfume, a candle-lit dinner, a heart) and what spoils the mood (wilted flowers, onions, a pile
of bills, garlic, a broken heart), each enlarged so it reads from afar."""

from scenegen import heart, obj, part

SCALE = 1.6


def roses():
    heads = [part(f"Rose{i}", "Sphere", [0.2, 0.2, 0.2], c, [x, 0.95 + y, z], shadow=True)
             for i, (x, y, z, c) in enumerate([(0, 0.12, 0, "#E53935"), (-0.14, 0, 0.05, "#D81B60"),
                                               (0.14, 0, 0.05, "#C62828"), (-0.06, 0.02, -0.12, "#EC407A"),
                                               (0.08, 0.04, -0.1, "#E53935")])]
    return [part("Wrap", "Cone", [0.46, 0.7, 0.46], "#F8BBD0", [0, 0.5, 0], rotation=[180, 0, 0]),
            part("Leaves", "Sphere", [0.5, 0.16, 0.4], "#43A047", [0, 0.88, 0]),
            part("Bow", "Sphere", [0.2, 0.1, 0.1], "#FFFFFF", [0, 0.4, 0.15]), *heads]


def wilted():
    stems = [part(f"Stem{i}", "Cylinder", [0.04, 0.5, 0.04], "#827717", [x, 0.6, 0], rotation=[0, 0, r])
             for i, (x, r) in enumerate([(-0.1, 35), (0.0, 60), (0.1, -40)])]
    return [part("Pot", "Cylinder", [0.44, 0.4, 0.44], "#8D6E63", [0, 0.2, 0], shadow=True), *stems,
            *[part(f"Dead{i}", "Sphere", [0.16, 0.12, 0.16], "#6D4C41", [x, y, 0])
              for i, (x, y) in enumerate([(-0.32, 0.7), (-0.38, 0.55), (0.3, 0.62)])]]


def chocolate():
    bonbons = [part(f"Bonbon{i}", "Sphere", [0.16, 0.1, 0.16], "#4E342E", [x, 0.62, z])
               for i, (x, z) in enumerate([(-0.15, -0.1), (0.15, -0.1), (-0.15, 0.12), (0.15, 0.12)])]
    return [heart("Box", 0.8, "#C2185B", [0, 0.5, 0], unlit=False), *bonbons,
            part("Ribbon", "Box", [0.08, 0.1, 0.8], "#FFD54F", [0, 0.62, 0])]


def onion():
    return [part("Bulb", "Sphere", [0.6, 0.55, 0.6], "#CE93D8", [0, 0.45, 0], shadow=True),
            part("Top", "Cone", [0.16, 0.3, 0.16], "#9CCC65", [0, 0.85, 0]),
            part("Stink", "Sphere", [0.14, 0.14, 0.14], "#C0CA33", [0.35, 0.95, 0]),
            part("Stink2", "Sphere", [0.1, 0.1, 0.1], "#C0CA33", [0.45, 1.15, 0])]


def letter():
    return [part("Envelope", "Box", [0.8, 0.55, 0.06], "#FFF8E1", [0, 0.65, 0], shadow=True),
            part("Flap", "Box", [0.57, 0.57, 0.02], "#FFECB3", [0, 0.83, 0.03], rotation=[0, 0, 45]),
            heart("Seal", 0.2, "#E53935", [0, 0.68, 0.06])]


def bills():
    sheets = [part(f"Bill{i}", "Box", [0.6, 0.02, 0.8], "#ECEFF1", [0.03 * i, 0.3 + 0.05 * i, 0], rotation=[0, 7 * i, 0])
              for i in range(6)]
    return [*sheets, part("Red", "Box", [0.5, 0.03, 0.2], "#E53935", [0.15, 0.6, 0.2]),
            part("Due", "Box", [0.3, 0.03, 0.1], "#B71C1C", [0.15, 0.62, -0.15])]


def perfume():
    return [part("Bottle", "Sphere", [0.5, 0.6, 0.34], "#F48FB1", [0, 0.5, 0], shadow=True),
            part("Neck", "Cylinder", [0.12, 0.16, 0.12], "#FFD54F", [0, 0.86, 0]),
            part("Bulb", "Sphere", [0.18, 0.18, 0.18], "#EC407A", [0, 1.02, 0]),
            part("Mist", "Sphere", [0.12, 0.12, 0.12], "#FCE4EC", [0.22, 1.1, 0], unlit=True)]


def garlic():
    cloves = [part(f"Clove{i}", "Sphere", [0.26, 0.4, 0.26], "#F5F5F5", [x, 0.35, z], shadow=True)
              for i, (x, z) in enumerate([(-0.12, 0), (0.12, 0), (0, 0.12), (0, -0.12)])]
    return [*cloves, part("Tip", "Cone", [0.16, 0.3, 0.16], "#EEEEEE", [0, 0.68, 0]),
            part("Stink", "Sphere", [0.14, 0.14, 0.14], "#C0CA33", [0.35, 0.85, 0])]


def dinner():
    return [part("Table", "Cylinder", [0.9, 0.06, 0.9], "#FFFFFF", [0, 0.55, 0], shadow=True),
            part("Leg", "Cylinder", [0.08, 0.55, 0.08], "#8D6E63", [0, 0.27, 0]),
            part("CandleL", "Cylinder", [0.06, 0.3, 0.06], "#FFF8E1", [-0.15, 0.74, 0]),
            part("FlameL", "Sphere", [0.06, 0.1, 0.06], "#FFB300", [-0.15, 0.93, 0], unlit=True),
            part("CandleR", "Cylinder", [0.06, 0.3, 0.06], "#FFF8E1", [0.15, 0.74, 0]),
            part("FlameR", "Sphere", [0.06, 0.1, 0.06], "#FFB300", [0.15, 0.93, 0], unlit=True),
            part("Plate", "Cylinder", [0.3, 0.02, 0.3], "#E0E0E0", [0, 0.6, 0.25])]


def heart_look():
    return [heart("Heart", 0.8, "#E91E63", [0, 0.75, 0], clip="Pulse", unlit=False)]


def broken_heart():
    half = lambda name, x, r: obj(name, position=[x, 0.75, 0], rotation=[0, 0, r], children=[  # noqa: E731
        part("Lobe", "Sphere", [0.5, 0.5, 0.3], "#616161", [0, 0.12, 0]),
        part("Tip", "Cone", [0.45, 0.6, 0.3], "#616161", [0.12 if x < 0 else -0.12, -0.3, 0], rotation=[180, 0, 0])])
    return [half("Left", -0.22, 12), half("Right", 0.22, -12)]


LOOKS = {
    "roses": roses, "wilted": wilted, "chocolate": chocolate, "onion": onion, "letter": letter, "bills": bills,
    "perfume": perfume, "garlic": garlic, "dinner": dinner, "heart": heart_look, "brokenheart": broken_heart,
}


def outputs():
    return {f"templates/proposal_look_{key}.json": obj(f"Look_{key}", scale=[SCALE] * 3, children=build())
            for key, build in LOOKS.items()}
