#!/usr/bin/env python3
"""Writes the ride panel's vehicle icons of the meta house (standard library only), 128 x 128:

    assets/textures/meta_icon_skateshoes.png   a roller shoe on two wheels
    assets/textures/meta_icon_skateboard.png   a board on four wheels, seen from the side
    assets/textures/meta_icon_gyro.png         a gyro scooter: two big wheels and a platform
    assets/textures/meta_icon_gyroh.png        the same with a stem and a handlebar

    tools/meta_ride_icons.py
"""

import os

from banknote_textures import png

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "textures")
SIZE = 128
CLEAR = (0, 0, 0, 0)
TYRE = (38, 50, 56, 255)
HUB = (176, 190, 197, 255)


def rect(x0, y0, x1, y1, color):
    return lambda x, y: color if x0 <= x < x1 and y0 <= y < y1 else None


def disc(cx, cy, r, color):
    return lambda x, y: color if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None


def layers(*shapes):
    """The pixel function of shapes drawn in order (later ones on top)."""
    def pixel(x, y):
        out = CLEAR
        for shape in shapes:
            c = shape(x, y)
            if c is not None:
                out = c
        return out
    return pixel


def skate_shoes():
    blue, yellow, pink = (41, 182, 246, 255), (255, 235, 59, 255), (255, 64, 129, 255)
    return layers(rect(34, 24, 66, 78, blue), rect(34, 58, 100, 84, blue), disc(98, 71, 13, blue),
                  rect(40, 34, 60, 40, (250, 250, 250, 255)), rect(40, 46, 60, 52, (250, 250, 250, 255)),
                  rect(30, 84, 108, 92, yellow), disc(48, 102, 11, pink), disc(90, 102, 11, pink),
                  disc(48, 102, 4, HUB), disc(90, 102, 4, HUB))


def skateboard():
    orange, yellow = (255, 112, 67, 255), (255, 241, 118, 255)
    return layers(rect(16, 54, 112, 66, orange), disc(16, 56, 8, orange), disc(112, 56, 8, orange),
                  rect(26, 50, 102, 54, (55, 71, 79, 255)), rect(34, 66, 50, 74, HUB), rect(78, 66, 94, 74, HUB),
                  disc(42, 84, 11, yellow), disc(86, 84, 11, yellow), disc(42, 84, 4, TYRE), disc(86, 84, 4, TYRE))


def gyro(handle, body):
    shapes = [disc(30, 80, 26, TYRE), disc(98, 80, 26, TYRE), disc(30, 80, 10, HUB), disc(98, 80, 10, HUB),
              rect(30, 62, 98, 80, body), rect(44, 58, 84, 62, TYRE), rect(58, 68, 70, 72, (64, 196, 255, 255))]
    if handle:
        shapes += [rect(60, 14, 68, 62, HUB), rect(36, 10, 92, 18, (69, 90, 100, 255)),
                   rect(30, 9, 40, 19, (255, 82, 82, 255)), rect(88, 9, 98, 19, (255, 82, 82, 255))]
    return layers(*shapes)


ICONS = {
    "meta_icon_skateshoes.png": skate_shoes(),
    "meta_icon_skateboard.png": skateboard(),
    "meta_icon_gyro.png": gyro(False, (124, 77, 255, 255)),
    "meta_icon_gyroh.png": gyro(True, (0, 191, 165, 255)),
}


def main():
    for name, pixel in ICONS.items():
        with open(os.path.join(ASSETS, name), "wb") as f:
            f.write(png(SIZE, SIZE, pixel))
        print("wrote", os.path.join("assets", "textures", name))


if __name__ == "__main__":
    main()
