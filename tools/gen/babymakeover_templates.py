"""The baby make-over's templates: the look of each choice pickup (the item itself, enlarged so
that it reads from afar: a hair style on a bald head, a spray can of the colour) and the solid
hurdles, a playpen and a tower of toy blocks."""

from scenegen import comp, label, obj, part

from gen import _babymakeover_items as items

SCALE = {"Diaper": 1.6, "Dress": 1.5, "Hair": 1.6, "Hat": 1.7, "Toy": 2.4, "HairSpray": 1.6, "AngelWings": 1.6}


def hurdle(name, size, children):
    """A solid obstacle tagged "Hurdle": a frozen body, so the player's kinematic rig collides."""
    return obj(name, tag="Hurdle", components=[
        comp("BoxCollider", center=[0, size[1] / 2, 0], size=list(size)),
        comp("Rigidbody", useGravity=False, mass=50, constraints=63)], children=children)


def playpen():
    w, h = 2.4, 1.0
    bars = [part(f"Bar{i}", "Cylinder", [0.07, h, 0.07], "#FFFFFF", [-w / 2 + 0.2 + 0.25 * i, h / 2, 0])
            for i in range(9)]
    return hurdle("Playpen", [w, h, 0.5], [
        part("Top", "Box", [w, 0.1, 0.16], "#4FC3F7", [0, h, 0], shadow=True),
        part("Bottom", "Box", [w, 0.1, 0.16], "#4FC3F7", [0, 0.05, 0]),
        *bars,
        part("Ball", "Sphere", [0.3, 0.3, 0.3], "#FF7043", [0.5, 0.15, -0.3]),
        label("Sign", "STOP", [0, h + 0.45, 0], color="#E53935", height=0.4)])


def blocks():
    colors = ["#EF5350", "#FFCA28", "#66BB6A", "#42A5F5", "#AB47BC", "#FFA726"]
    letters = "ABCDEF"
    cubes = []
    for i, (x, y) in enumerate([(-0.6, 0.3), (0, 0.3), (0.6, 0.3), (-0.3, 0.9), (0.3, 0.9), (0, 1.5)]):
        cubes.append(obj(f"Block{i}", position=[x, y, 0], rotation=[0, 8 * (i % 3) - 8, 0], children=[
            part("Cube", "Box", [0.58, 0.58, 0.58], colors[i], shadow=True),
            label("Letter", letters[i], [0, 0, 0.3], height=0.35)]))
    return hurdle("BlockTower", [1.8, 1.8, 0.6], cubes)


def outputs():
    out = {f"templates/{items.look_name(kind, it.key)}.json": items.look(kind, it.key, SCALE[kind])
           for kind, kind_items in items.KINDS.items() for it in kind_items}
    out["templates/babymakeover_hurdle_playpen.json"] = playpen()
    out["templates/babymakeover_hurdle_blocks.json"] = blocks()
    return out
