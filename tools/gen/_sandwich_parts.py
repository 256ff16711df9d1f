"""The sandwich level's food, shared by the slice template and the gate looks: a bread slice
and the 13 toppings, each made to poke out of the slice so that it reads from behind (lettuce
frills, cheese corners, tomato rounds, drips of sauce).

The slice stands on its object's origin, about 1 wide and half a unit high; toppings sit in the
gap between the lower and the upper bread, in SandwichPickups order."""

from scenegen import obj, part

BREAD = "#E8B96A"
CRUST = "#B9783A"

# SandwichPickups order: (name, label, gate colour)
TOPPINGS = [
    ("Lettuce", "LETTUCE", "#66BB6A"),
    ("Cheese", "CHEESE", "#FFCA28"),
    ("Meat", "HAM", "#F48FB1"),
    ("MeatCooked", "BACON", "#8D4A2B"),
    ("Ketchup", "KETCHUP", "#E53935"),
    ("Mustard", "MUSTARD", "#FDD835"),
    ("Tomato", "TOMATO", "#F4511E"),
    ("Capsicum", "PEPPERS", "#43A047"),
    ("Onion", "ONION", "#CE93D8"),
    ("BakeMachine", "TOAST IT", "#FF8F00"),
    ("BreadSliceTop", "EXTRA BREAD", "#E8B96A"),
    ("Toppings", "SESAME", "#FFF8E1"),
    ("Grill", "GRILL", "#5D4037"),
]


def bread_layer(name, y, *, thick=0.14, color=BREAD, crust=CRUST, dome=False):
    """A square slice of bread with its crust, its underside at `y`."""
    children = [part("Crumb", "Box", [0.92, thick, 0.92], color, [0, 0, 0], shadow=True),
                part("CrustL", "Box", [0.06, thick + 0.01, 0.96], crust, [0.48, 0, 0]),
                part("CrustR", "Box", [0.06, thick + 0.01, 0.96], crust, [-0.48, 0, 0]),
                part("CrustF", "Box", [0.96, thick + 0.01, 0.06], crust, [0, 0, 0.48]),
                part("CrustB", "Box", [0.96, thick + 0.01, 0.06], crust, [0, 0, -0.48])]
    if dome:
        children.append(part("Dome", "Sphere", [0.9, 0.16, 0.9], color, [0, thick / 2, 0]))
    return obj(name, position=[0, y + thick / 2, 0], children=children)


def topping(index, *, active=False):
    """Topping `index` (SandwichPickups) of a slice, positioned in the slice's gap."""
    name = TOPPINGS[index][0]
    y = 0.16 + 0.024 * index
    kids = {
        "Lettuce": [part("Leaf", "Cylinder", [1.2, 0.035, 1.2], "#66BB6A"),
                    *[part(f"Frill{i}", "Sphere", [0.32, 0.08, 0.32], "#9CCC65",
                           [0.55 * dx, 0, 0.55 * dz]) for i, (dx, dz) in enumerate(
                               [(1, 0), (-1, 0), (0, 1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)])]],
        "Cheese": [part("Slice", "Box", [0.95, 0.035, 0.95], "#FFCA28", rotation=[0, 45, 0]),
                   part("Hole", "Cylinder", [0.12, 0.04, 0.12], "#FFB300", [0.2, 0.005, 0.1])],
        "Meat": [part("Ham", "Cylinder", [1.08, 0.045, 1.08], "#F48FB1"),
                 part("Rim", "Cylinder", [1.12, 0.03, 1.12], "#F8BBD0")],
        "MeatCooked": [part(f"Bacon{i}", "Box", [1.25, 0.04, 0.22], c, [0, 0.005 * i, z], rotation=[0, 8 - 8 * i, 0])
                       for i, (z, c) in enumerate([(-0.3, "#8D4A2B"), (0, "#A1573A"), (0.3, "#8D4A2B")])],
        "Ketchup": [part("Sauce", "Cylinder", [0.9, 0.03, 0.9], "#E53935"),
                    *[part(f"Drip{i}", "Sphere", [0.14, 0.2, 0.14], "#C62828", [x, -0.08, 0.47])
                      for i, x in enumerate([-0.3, 0.05, 0.35])]],
        "Mustard": [*[part(f"Zig{i}", "Box", [0.9, 0.03, 0.06], "#FDD835", [0, 0, -0.3 + 0.2 * i],
                           rotation=[0, 20 if i % 2 else -20, 0]) for i in range(4)],
                    part("Drip", "Sphere", [0.13, 0.18, 0.13], "#F9A825", [0.47, -0.07, 0.1])],
        "Tomato": [part(f"Round{i}", "Cylinder", [0.42, 0.05, 0.42], "#E53935", [x, 0, z], children=[
            part("Seeds", "Cylinder", [0.3, 0.055, 0.3], "#FF8A65")])
            for i, (x, z) in enumerate([(-0.32, 0.34), (0.32, 0.34), (0, -0.3)])],
        "Capsicum": [part(f"Ring{i}", "Cylinder", [0.34, 0.04, 0.34], c, [x, 0, z], children=[
            part("Hollow", "Cylinder", [0.22, 0.045, 0.22], "#F1F8E9")])
            for i, (x, z, c) in enumerate([(-0.45, 0.1, "#43A047"), (0.45, -0.1, "#E53935"), (0.1, 0.45, "#FDD835")])],
        "Onion": [part(f"Ring{i}", "Cylinder", [0.36, 0.035, 0.36], "#CE93D8", [x, 0, z], children=[
            part("Hollow", "Cylinder", [0.26, 0.04, 0.26], "#F3E5F5")])
            for i, (x, z) in enumerate([(0.4, 0.4), (-0.4, -0.35), (0.42, -0.42)])],
        "BakeMachine": [part("Toasted", "Box", [1.0, 0.05, 1.0], "#8D5524", [0, -0.2, 0]),
                        *[part(f"Steam{i}", "Sphere", [0.18, 0.18, 0.18], "#FFFFFF", [x, 0.5, 0], unlit=True)
                          for i, x in enumerate([-0.25, 0.05, 0.3])]],
        "BreadSliceTop": [part("Club", "Box", [0.94, 0.06, 0.94], BREAD),
                          part("ClubCrust", "Box", [0.98, 0.05, 0.98], CRUST, [0, -0.01, 0])],
        "Toppings": [part(f"Seed{i}", "Sphere", [0.07, 0.04, 0.09], "#FFF8E1" if i % 3 else "#3E2723",
                          [-0.33 + 0.22 * (i % 4), 0.33, -0.33 + 0.22 * (i // 4)]) for i in range(16)],
        "Grill": [*[part(f"Mark{i}", "Box", [1.0, 0.04, 0.07], "#3E2723", [0, 0.03, -0.33 + 0.22 * i],
                         rotation=[0, 30, 0]) for i in range(4)],
                  part("Flame", "Cone", [0.22, 0.36, 0.22], "#FF6F00", [0.55, 0.1, 0.4], unlit=True)],
    }[name]
    return obj(name, active=False if not active else None, position=[0, y, 0], children=kids)


def slice_model(name="Model", *, toppings=()):
    """A whole slice: the lower bread, the 13 toppings (shown: the indexes in `toppings`) and the
    upper bread ("TopBread")."""
    return obj(name, children=[
        bread_layer("BottomBread", 0.0),
        obj("Toppings", children=[topping(i, active=i in toppings) for i in range(len(TOPPINGS))]),
        bread_layer("TopBread", 0.5, thick=0.12, dome=True),
    ])


def topping_look(index, scale=1.0):
    """The topping alone, enlarged, for the gate's floating sign."""
    t = topping(index, active=True)
    t.pop("active", None)
    t["position"] = [0, 0, 0]
    return obj(f"Look_{TOPPINGS[index][0]}", scale=[scale] * 3, rotation=[-25, 0, 0], children=[t])
