"""The baby dress-up's pickup looks: each item the giant baby can wear, enlarged so that it reads
from afar (a pair for the shoes)."""

from gen import _babydressup_items as items


def outputs():
    return {f"templates/{items.look_name(kind, good, it.key)}.json": items.look(kind, good, it.key)
            for kind in items.KINDS for good in (True, False) for it in items.items(kind, good)}
