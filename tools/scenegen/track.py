"""Pieces of a runner level: the road with its ground and side props, pickups placed along it
(cash lines, choice pairs, hurdles, offers), the finish, the staircase finale, and the level
manager with its variants.

The track runs along +z; x is across the road (the player steers within about +-2.5). Every
placer takes the z where its piece stands, so a variant reads as a list of distances.
"""

from __future__ import annotations

import math
import random

from .core import comp, instance, obj, override, ref, template_ref
from .shapes import mesh, part

CASH_BILL = "interaction_cash_bill"
CASH_BUNDLE = "interaction_cash_bundle"
CHOICE_PAIR = "interaction_choice_pair"


# --- the road and what stands beside it -------------------------------------------------------

def ground(z_center, length, width=60):
    """The invisible floor the runner walks on."""
    return obj("Ground", position=[0, -0.25, z_center],
               components=[comp("BoxCollider", size=[width, 0.5, length])])


def road(z_from, z_to, *, color, kerb="#FFFFFF", width=7, dash_color=None, dash_from=None, dash_every=6):
    """The road between two distances with kerbs on both sides and, with `dash_color`, a dashed
    centre line from `dash_from` (default `z_from`) to `z_to`."""
    length, mid = z_to - z_from, (z_from + z_to) / 2
    kerb_x = width / 2 + 0.2
    out = [
        part("Road", "Box", [width, 0.5, length], color, [0, -0.25, mid]),
        part("KerbLeft", "Box", [0.4, 0.3, length], kerb, [-kerb_x, 0.05, mid]),
        part("KerbRight", "Box", [0.4, 0.3, length], kerb, [kerb_x, 0.05, mid]),
    ]
    if dash_color:
        start = z_from if dash_from is None else dash_from
        zs = range(int(start), int(z_to) - dash_every, dash_every)
        out.append(obj("LaneDashes", children=[
            part(f"Dash{i}", "Box", [0.18, 0.02, 2.0], dash_color, [0, 0.005, z]) for i, z in enumerate(zs)]))
    return out


def tree(name, x, z, crown, *, trunk="#8D6E63"):
    return obj(name, position=[x, 0, z], children=[
        part("Trunk", "Cylinder", [0.35, 0.8, 0.35], trunk, [0, 0.8, 0]),
        part("Crown", "Sphere", [2.0, 2.0, 2.0], crown, [0, 2.3, 0], shadow=True)])


def trees(rows, palette):
    """Trees from (x, z, palette index) rows; they come in pairs left and right of the road."""
    return obj("Trees", children=[tree(f"Tree{i // 2}_{0 if i % 2 == 0 else 2}", x, z, palette[c])
                                  for i, (x, z, c) in enumerate(rows)])


def scatter_trees(seed, z_from, z_to, *, spacing=8.5, near=7.5, far=12.0, palette_size=5):
    """Rows for `trees()`: one tree a side every `spacing`, at a seeded random distance."""
    rng = random.Random(seed)
    rows, z = [], z_from
    while z < z_to:
        for side in (-1, 1):
            rows.append((round(side * rng.uniform(near, far), 3), round(z + rng.uniform(-1, 1), 3),
                         rng.randrange(palette_size)))
        z += spacing
    return rows


def flowers(points, palette, *, size=0.3):
    """Small flowers at (x, z) points, their colours taken in turn from `palette`."""
    return obj("Flowers", children=[
        part(f"Flower{i}", "Sphere", [size] * 3, palette[i % len(palette)], [x, 0.15, z])
        for i, (x, z) in enumerate(points)])


def scatter_flowers(seed, count, z_from, z_to, *, near=4.3, far=7.8):
    """Points for `flowers()`, alternating sides."""
    rng = random.Random(seed)
    return [(round((-1 if i % 2 == 0 else 1) * rng.uniform(near, far), 3), round(rng.uniform(z_from, z_to), 3))
            for i in range(count)]


def balloon_arch(name_prefix, z, colors, *, radius=4.2, rise=4.5, base=0.4, count=9, size=(0.7, 0.8, 0.7)):
    """Balloons on a half circle across the road at `z`."""
    out = []
    for i in range(count):
        a = math.pi * i / (count - 1)
        out.append(part(f"{name_prefix}_{i}", "Sphere", list(size), colors[i % len(colors)],
                        [-radius * math.cos(a), base + rise * math.sin(a), z]))
    return out


def milestone(name, x, z, *, flag="#FFD23F"):
    """A small flag beside the road that marks the distance run."""
    return obj(name, position=[x, 0, z], children=[
        obj("Pole", components=[mesh("Cylinder", [0.08, 0.8, 0.08], "#FFFFFF", offset=[0, 0.8, 0])]),
        obj("Flag", components=[mesh("Box", [0.05, 0.4, 0.6], flag, offset=[0, 1.4, 0.3])])])


def milestones(zs, x=3.9, flag="#FFD23F"):
    """Flags at the distances `zs`, alternating left (first) and right."""
    return [milestone(f"Milestone{i}", -x if i % 2 == 0 else x, z, flag=flag) for i, z in enumerate(zs)]


# --- things placed on the track ---------------------------------------------------------------

def place(template, x, z, *, name=None, overrides=None):
    """Any template instance standing on the road at (x, z)."""
    return instance(template, name=name, position=[x, 0, z], overrides=overrides)


def cash_line(x, z, count, step=1.6, template=CASH_BILL):
    """`count` cash pickups in a line along the road from `z`."""
    return [place(template, x, z + step * i) for i in range(count)]


def cash_bundle(x, z, **kw):
    """The bundle of cash that a magnet pulls in from both sides."""
    return place(CASH_BUNDLE, x, z, **kw)


def look_variation(item, look_template, delta):
    """One entry of a pickup's `positiveVariations` / `negativeVariations`."""
    return {"itemID": item, "gameObject": template_ref(look_template), "progressValue": delta}


def choice_pair(name, z, *, kind_field, kind, good, bad, delta, good_label, bad_label, good_x=-1.2,
                item=0, sign_height=0.55, shuffle=False, extra=None):
    """A good and a bad choice side by side at `z`. `good`/`bad` are look templates, `delta` the
    meter change of the good side (the bad side gets -delta), `kind_field` the PickUp field of
    the level type (e.g. "babyRaisePickUpType") and `kind` its value. The good side stands at
    `good_x`, the bad one mirrored. `extra` adds overrides, e.g. of the pair's own components."""
    side = lambda x, variations_field, look, d: override(  # noqa: E731
        position=[x, 0, 0], components={"PickUp": {kind_field: kind, variations_field: [look_variation(item, look, d)]}})
    components = {"ShuffleTransforms": {"enabled": shuffle}}
    components.update((extra or {}).get("components", {}))
    children = {
        "Good": side(good_x, "positiveVariations", good, delta),
        "Bad": side(-good_x, "negativeVariations", bad, -delta),
        "Good/Sign": override(components={"Label3D": {"text": good_label, "worldHeight": sign_height}}),
        "Bad/Sign": override(components={"Label3D": {"text": bad_label, "worldHeight": sign_height}}),
    }
    children.update((extra or {}).get("children", {}))
    return place(CHOICE_PAIR, 0, z, overrides=override(name=name, components=components, children=children))


def item_pickup(level_type, kind_field, kind, item_id, look_template, delta, positive):
    """The PickUp fields of one half of an item pair: its level type and kind (`kind_field`, e.g.
    "brideMakeOverPickUpType"), its side and its single look, on the list of that side."""
    looks = [look_variation(item_id, look_template, delta)]
    return {"levelType": level_type, kind_field: kind, "objectType": "Positive" if positive else "Negative",
            "positiveVariations": looks if positive else [], "negativeVariations": [] if positive else looks}


def item_pair(name, z, good, bad, *, good_side, side_x, sign_height, half_components=None):
    """A good and a bad half of one item kind at `z`, in place (not shuffled): `good` and `bad`
    are (PickUp fields, sign text). The good half stands at good_side * side_x (good_side -1 left,
    +1 right), the bad one opposite; `half_components` adds to both halves' components."""
    children = {}
    for half, x, (pickup, text) in (("Good", good_side * side_x, good), ("Bad", -good_side * side_x, bad)):
        children[half] = override(position=[x, 0, 0], components={"PickUp": pickup, **(half_components or {})})
        children[half + "/Sign"] = override(components={"Label3D": {"text": text, "worldHeight": sign_height}})
    return place(CHOICE_PAIR, 0, z, overrides=override(
        name=name, components={"ShuffleTransforms": {"enabled": False}}, children=children))


def numbered(entries, kind_of):
    """(name, entry) for each entry, named after its kind with a count of that kind from 1:
    Dress1, Hair1, Dress2 ..."""
    counts = {}
    for entry in entries:
        kind = kind_of(entry)
        counts[kind] = counts.get(kind, 0) + 1
        yield f"{kind}{counts[kind]}", entry


def multiplier_stages(stage_z, colors):
    """The multiplier platforms after a finish, x2 upwards, one at each z in its colour, with the
    label at the platform's front edge."""
    stages = []
    for i, (z, color) in enumerate(zip(stage_z, colors)):
        m = f"x{i + 2}"
        stages.append(instance("interaction_end_multiplier", name=f"Stage{m}", position=[0, -0.27, z], overrides=override(
            components={"EndMultiplierController": {"multiplier": m}},
            children={"Platform": override(components={"MeshRenderer": {"materials": [{"color": color}]}}),
                      "Label": override(position=[0, 0.6, -1.4], components={"Label3D": {"text": m}})})))
    return stages


def finish(z_line, z_bystanders=None):
    """The finish line, with a crowd a little behind it."""
    children = [place("interaction_finish_line", 0, z_line)]
    if z_bystanders is not None:
        children.append(place("interaction_finish_bystanders", 0, z_bystanders))
    return obj("Finish", id="finish", children=children)


def staircase(template, z, id="stairs"):
    """The staircase finale after the finish."""
    return instance(template, id=id, position=[0, 0, z])


def staircase_links(stairs="stairs"):
    """The staircase controller's fields that point into the staircase template instance
    `stairs` (its take-down groups, partners, top cameras and the final boy)."""
    return {
        "TakeStairsDowns": [ref(f"{stairs}/TakeDowns/TakeDown{n}", "TakeStairsDown") for n in (1, 2, 3)],
        "StairPartners": [ref(f"{stairs}/Partners/{p}") for p in ("Partner1_Kid", "Partner2_Teen", "Partner3_Man")],
        "ChoicesShowCam": ref(f"{stairs}/Top/ChoicesShowCam"),
        "FinalAdultBoy": ref(f"{stairs}/Top/Holder/FinalAdultBoy"),
        "Stair4XToOff": ref(f"{stairs}/Top/Stair4XToOff"),
    }


def level_progress(finish_id, player_id="player", template="interaction_level_progress"):
    """The distance bar's driver: it fills the HUD's bar as the player nears `finish_id`. Put
    one in each variant's interactables so that it measures from where that variant starts."""
    return instance(template, overrides=override(components={"LevelProgressController": {
        "Player": ref(player_id), "Finish": ref(finish_id)}}))


# --- the level around it ----------------------------------------------------------------------

def variant(index, start_z, items):
    """Variant `index`: where the player starts and the pickups of this variant (off until the
    level manager chooses it)."""
    return obj(f"Variant{index}", id=f"variant{index}", children=[
        obj("Start", position=[0, 0, start_z]),
        obj("Interactables", active=False, children=items)])


def level_manager(level_type, title, variant_count, *, player="player", init_pos="playerInitPos",
                  camera="mainCamera", current=0):
    return obj("LevelManager", id="levelManager", components=[comp(
        "LevelManager", currentLevelType=level_type, LevelTitle=title, Player=ref(player),
        Player_InitPosRef=ref(init_pos), MainCamera=ref(camera), currentVarientId=current,
        LevelVarients=[{"levelInteractables": ref(f"variant{i}/Interactables"),
                        "playerPosition": ref(f"variant{i}/Start")} for i in range(variant_count)])])


def environment(sky, horizon, *, fog_start=70, fog_end=230, ambient=(0.5, 0.5, 0.56, 1), sun="#FFF4E0",
                sun_intensity=1.05, sun_rotation=(50, -30, 0)):
    """The sky, fog and ambient light, and the sun."""
    return [
        obj("Environment", id="environment", components=[comp(
            "RenderSettings", skyColor=sky, horizonColor=horizon, skyGradient=True, fog=True, fogColor=horizon,
            fogStart=fog_start, fogEnd=fog_end, ambientLight=list(ambient))]),
        obj("Directional Light", id="sun", rotation=list(sun_rotation),
            components=[comp("Light", color=sun, intensity=sun_intensity)]),
    ]


def level_basics(level_type, title, variant_count, *, hud_overrides=None):
    """The objects every level scene opens with: manager, fader, HUD, sound manager."""
    return [
        level_manager(level_type, title, variant_count),
        obj("Fader", id="fader", components=[comp("Fading")]),
        instance("hud_level", id="hud", overrides=hud_overrides),
        instance("core_sound_manager", id="soundManager"),
    ]
