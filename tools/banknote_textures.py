#!/usr/bin/env python3
"""Writes the banknote textures of the cash-stack level (standard library only):

    assets/textures/cashstack_note_face.png   the top of a note: green, a border, the portrait oval
    assets/textures/cashstack_note_edges.png  one note's edge seen from the side; tiled once per note

    tools/banknote_textures.py
"""

import os
import struct
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "textures")


def png(width, height, pixel):
    """PNG bytes of an RGBA image; `pixel(x, y)` gives (r, g, b, a), row 0 at the top."""
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def face(x, y, w=128, h=64):
    dark, mid, light, paper = (27, 94, 32), (67, 160, 71), (165, 214, 167), (232, 245, 233)
    if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
        return (*dark, 255)
    if x < 7 or y < 7 or x >= w - 7 or y >= h - 7:
        return (*light, 255)
    dx, dy = (x - w / 2) / 20, (y - h / 2) / 22
    r = dx * dx + dy * dy
    if r < 0.55:
        return (*mid, 255)  # the portrait
    if r < 1.0:
        return (*paper, 255)  # its oval
    if (x < 22 or x >= w - 22) and (y < 22 or y >= h - 22):
        return (*dark, 255)  # corner figures
    return (*mid, 255) if (x + y) % 6 else (*light, 255)


def edges(x, y, w=64, h=16):
    # Paper with a darker line where one note lies on the next, and the print showing in bands.
    if y >= h - 2:
        return (27, 94, 32, 255)
    if y < 2:
        return (200, 230, 201, 255)
    return (56, 142, 60, 255) if (x // 8) % 3 else (76, 175, 80, 255)


def main():
    for name, size, fn in (("cashstack_note_face.png", (128, 64), face), ("cashstack_note_edges.png", (64, 16), edges)):
        path = os.path.join(ASSETS, name)
        with open(path, "wb") as f:
            f.write(png(*size, fn))
        print(f"wrote {os.path.relpath(path)}")


if __name__ == "__main__":
    main()
