"""The stage decor's templates: every decoration a row or the rug's anchor gets (wedding chairs or
old crates, blossom or dead trees, rose pots or weeds, sparklers or smoke, a red carpet or a muddy
mat), the look of each choice pickup, and the clips they play when placed."""

from gen import _stagedecor_items as items

POP_IN = {"length": 0.35, "loop": False, "relative": False, "interpolation": "smooth", "curves": [
    {"property": "scale", "keys": [[0, [0.05, 0.05, 0.05]], [0.25, [1.15, 1.15, 1.15]], [0.35, [1, 1, 1]]]}]}
# The rug's roll grows forward from its start.
UNROLL = {"length": 0.8, "loop": False, "relative": False, "interpolation": "smooth", "curves": [
    {"property": "scale", "keys": [[0, [1, 1, 0.02]], [0.8, [1, 1, 1]]]}]}


def outputs():
    out = {}
    for kind, kind_items in items.KINDS.items():
        for it in kind_items:
            if it.value == 0:
                continue  # the starting sky and weather: no pickup shows them
            out[f"templates/{items.look_name(kind, it.key)}.json"] = items.look(kind, it.key)
            if kind in items.DECOR:
                out[f"templates/{items.decor_name(kind, it.key)}.json"] = items.decor(kind, it.key)
    out["anim/clips/stagedecor_PopIn.json"] = POP_IN
    out["anim/clips/stagedecor_Unroll.json"] = UNROLL
    return out
