"""Writing generated JSON: floats rounded to remove noise, a compact layout that stays readable,
and a check mode that reports a stale file instead of writing it."""

from __future__ import annotations

import json
import math
import os

DIGITS = 5   # enough for every designed value; drops noise such as 1.0499999999999998
WIDTH = 120  # a list or object is kept on one line when it fits


def clean(value, digits=DIGITS):
    """A copy of `value` with floats rounded (and -0.0 written as 0.0)."""
    if isinstance(value, float):
        if not math.isfinite(value):
            raise ValueError(f"not a finite number: {value}")
        r = round(value, digits)
        return 0.0 if r == 0 else r
    if isinstance(value, dict):
        return {k: clean(v, digits) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [clean(v, digits) for v in value]
    return value


def dumps(value, indent=2, width=WIDTH):
    """JSON text: containers that fit in `width` columns on one line, others one item a line."""
    def inline(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    def emit(v, level, lead=0):
        # `lead`: columns already taken on this line before `v` (indent and key)
        one = inline(v)
        if not isinstance(v, (dict, list)) or not v or lead + len(one) + 1 <= width:
            return one
        pad = " " * (indent * level)
        inner = " " * (indent * (level + 1))
        if isinstance(v, list):
            items = [inner + emit(x, level + 1, len(inner)) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        items = []
        for k, x in v.items():
            head = inner + json.dumps(k, ensure_ascii=False) + ": "
            items.append(head + emit(x, level + 1, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"

    return emit(clean(value), 0) + "\n"


def write(path, value, check=False):
    """Writes `value` to `path`; with `check`, writes nothing and returns False when the file
    differs from what would be written. Returns True when the file is (now) up to date."""
    text = dumps(value)
    try:
        with open(path, encoding="utf-8") as f:
            current = f.read()
    except FileNotFoundError:
        current = None
    if current == text:
        return True
    if check:
        return False
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True
