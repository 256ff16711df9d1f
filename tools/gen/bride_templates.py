"""The bride make-over's templates: the look of each choice pickup (the item itself, enlarged so
that it reads from afar: a dress on a form, a hair style on a bald head, a shower on its post) and
the dirt patch, a mud puddle across a lane that spoils everything she wears."""

from scenegen import comp, label, obj, part

from gen import _bride_items as items

SCALE = {"Dress": 0.95, "Hair": 1.7, "FlowerHeadBand": 2.4, "Necklace": 3.2, "Bouquet": 2.6, "Perfume": 1.7,
         "Ring": 3.6, "Shower": 0.85}


def pickup_look(kind, key, positive):
    look = items.look(kind, key, positive, SCALE[kind])
    if kind == "Shower":
        # Stands on the road rather than floating where the other looks spin.
        look["position"] = [0, -1.1, 0]
    if kind == "Dress":
        look["position"] = [0, 0.1, 0]
    return look


def dirt_patch():
    blobs = [part(f"Mud{i}", "Sphere", [w, 0.05, d], c, [x, 0.02, z])
             for i, (x, z, w, d, c) in enumerate([(0, 0, 2.4, 1.8, "#5D4037"), (0.7, 0.5, 1.0, 0.8, "#4E342E"),
                                                  (-0.8, -0.4, 1.1, 0.7, "#6D4C41"), (0.2, -0.7, 0.6, 0.4, "#3E2723")])]
    splats = [part(f"Splat{i}", "Sphere", [0.22, 0.14, 0.22], "#4E342E", [x, 0.07, z])
              for i, (x, z) in enumerate([(1.2, 0.9), (-1.3, 0.6), (0.9, -1.0), (-0.6, 1.0)])]
    flies = [part(f"Fly{i}", "Sphere", [0.07, 0.07, 0.07], "#212121", [x, y, z], unlit=True)
             for i, (x, y, z) in enumerate([(0.3, 0.9, 0.2), (-0.4, 1.1, -0.1), (0.1, 1.3, 0.3)])]
    return obj("DirtOnFloor", tag="DirtOnFloor", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[2.4, 1.0, 1.8])],
        children=blobs + splats + flies + [label("Sign", "MUD!", [0, 1.7, 0], color="#4E342E", height=0.5)])


def outputs():
    out = {f"templates/{items.look_name(kind, key)}.json": pickup_look(kind, key, positive)
           for kind, key, positive in items.all_looks()}
    out["templates/bride_dirt.json"] = dirt_patch()
    return out
