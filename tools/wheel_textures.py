#!/usr/bin/env python3
"""Writes the fortune wheel's textures (standard library only):

    assets/textures/wheel_sector8.png   one sector of eight: a white 45-degree wedge pointing up
                                        from the centre of a square as wide as the wheel (tinted)
    assets/textures/wheel_dot_off.png   a rim light, off
    assets/textures/wheel_dot_on.png    a rim light, on, with its glow
    assets/textures/wheel_coin.png      the picture of a cash prize
    assets/textures/wheel_lost.png      the picture of a losing sector

    tools/wheel_textures.py
"""

import math
import os

from banknote_textures import ASSETS, png


def clamp01(v):
    return max(0.0, min(1.0, v))


def centred(x, y, size):
    """Pixel centre relative to the image centre, y up, in units of the half size."""
    h = size / 2
    return (x + 0.5 - h) / h, (h - y - 0.5) / h


def sector(x, y, size=256, sectors=8):
    dx, dy = centred(x, y, size)
    r = math.hypot(dx, dy)
    half = math.pi / sectors
    off = abs(math.atan2(dx, dy))
    px = size / 2
    # Soft by about a pixel along the rim and along both straight edges.
    alpha = clamp01((1.0 - r) * px) * clamp01((half - off) * r * px + 0.5)
    shade = min(255, int(235 + 20 * r))  # a little lighter towards the rim
    return (shade, shade, shade, int(255 * alpha))


def disc(x, y, size, layers):
    """`layers`: (radius, rgba) from the outside in; the innermost one that holds wins."""
    dx, dy = centred(x, y, size)
    r = math.hypot(dx, dy)
    out = (0, 0, 0, 0)
    for radius, rgba in layers:
        a = clamp01((radius - r) * size / 2)
        if a > 0:
            out = tuple(int(o + (c - o) * a) for o, c in zip(out, rgba[:3])) + (max(out[3], int(rgba[3] * a)),)
    return out


def dot_off(x, y, size=64):
    return disc(x, y, size, [(0.62, (110, 70, 40, 255)), (0.5, (170, 120, 70, 255))])


def dot_on(x, y, size=64):
    dx, dy = centred(x, y, size)
    r = math.hypot(dx, dy)
    glow = clamp01(1.0 - r) ** 2
    base = (255, 236, 120, int(200 * glow))
    core = disc(x, y, size, [(0.62, (255, 196, 40, 255)), (0.5, (255, 250, 210, 255))])
    return core if core[3] >= base[3] else base


def coin(x, y, size=128):
    dx, dy = centred(x, y, size)
    px = disc(x, y, size, [(0.96, (176, 110, 10, 255)), (0.86, (255, 196, 40, 255)), (0.66, (240, 170, 20, 255))])
    if px[3] and math.hypot(dx + 0.3, dy - 0.35) < 0.18:  # the shine
        px = (255, 246, 200, px[3])
    if px[3] and abs(math.hypot(dx, dy) - 0.5) < 0.05:  # the stamped ring
        px = (200, 130, 10, px[3])
    return px


def lost(x, y, size=128):
    dx, dy = centred(x, y, size)
    px = disc(x, y, size, [(0.96, (70, 70, 86, 255)), (0.86, (120, 120, 140, 255))])
    if px[3] and (abs(dx - dy) < 0.16 or abs(dx + dy) < 0.16) and math.hypot(dx, dy) < 0.6:
        px = (229, 57, 53, px[3])
    return px


def main():
    for name, size, fn in (("wheel_sector8.png", 256, sector), ("wheel_dot_off.png", 64, dot_off),
                           ("wheel_dot_on.png", 64, dot_on), ("wheel_coin.png", 128, coin),
                           ("wheel_lost.png", 128, lost)):
        path = os.path.join(ASSETS, name)
        with open(path, "wb") as f:
            f.write(png(size, size, lambda x, y: fn(x, y, size)))
        print(f"wrote {os.path.relpath(path)}")


if __name__ == "__main__":
    main()
