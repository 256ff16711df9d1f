"""Character figures made of primitives: a capsule body, a sphere head with a face, hair, arms
with hands and legs with shoes, every piece coloured on its own.

A figure stands on its origin, about 1.85 units tall at scale 1; scale the object for children.
`Look` holds the colours and the extra pieces (clothes, hats, props) of one character.
"""

from __future__ import annotations

from dataclasses import dataclass, field

from .core import comp, obj
from .shapes import part

SKIN = "#F2C6A0"
EYE = "#2B2B2B"
CHEEK = "#F59A9A"
MOUTH = "#B23A48"

BODY_ADULT = (0.46, 0.32, 0.32)
BODY_SLIM = (0.4, 0.3, 0.28)  # the mom's and the baby's torso, under their clothes


@dataclass
class Look:
    shirt: str                      # body and sleeves
    pants: str                      # legs
    hair: str | None = None         # colour of the hair made by `hair_style`
    hair_style: str = "short"       # "short", "long" (with a back piece) or "none"
    shoes: str = "#FFFFFF"
    skin: str = SKIN
    sleeves: str | None = None      # defaults to the shirt
    body_size: tuple = BODY_ADULT
    body_extra: list = field(default_factory=list)   # objects inside the body (clothes)
    head_extra: list = field(default_factory=list)   # objects on the head after the hair
    extra: list = field(default_factory=list)        # objects beside the limbs (props)


def face(skin_parts=True):
    """Eyes, cheeks and a smile on a head of size 0.46."""
    return [
        part("EyeL", "Sphere", [0.07, 0.08, 0.05], EYE, [0.09, 0.03, 0.205]),
        part("EyeR", "Sphere", [0.07, 0.08, 0.05], EYE, [-0.09, 0.03, 0.205]),
        part("CheekL", "Sphere", [0.08, 0.05, 0.04], CHEEK, [0.14, -0.05, 0.17]),
        part("CheekR", "Sphere", [0.08, 0.05, 0.04], CHEEK, [-0.14, -0.05, 0.17]),
        part("Smile", "Sphere", [0.12, 0.045, 0.05], MOUTH, [0, -0.095, 0.2]),
    ]


def hair(style, color, name="Hair"):
    """Hair pieces for a head of size 0.46: "short" is a cap of hair, "long" adds a back piece."""
    if style == "none" or color is None:
        return []
    if style == "short":
        return [part(name, "Sphere", [0.49, 0.42, 0.44], color, [0, 0.08, -0.06])]
    if style == "long":
        return [part(name, "Sphere", [0.5, 0.44, 0.46], color, [0, 0.08, -0.06]),
                part(name + "Back", "Capsule", [0.44, 0.3, 0.2], color, [0, -0.2, -0.14])]
    raise ValueError(f"unknown hair style {style!r}")


def limbs(look):
    sleeves = look.sleeves or look.shirt
    out = []
    for side, x in (("L", 0.31), ("R", -0.31)):
        out.append(part("Arm" + side, "Capsule", [0.14, 0.27, 0.14], sleeves, [x, 1.32, 0],
                        offset=[0, -0.25, 0],
                        children=[part("Hand" + side, "Sphere", [0.15, 0.15, 0.15], look.skin,
                                       [0, -0.52, 0])]))
    for side, x in (("L", 0.13), ("R", -0.13)):
        out.append(part("Leg" + side, "Capsule", [0.17, 0.36, 0.17], look.pants, [x, 0.76, 0],
                        offset=[0, -0.36, 0],
                        children=[part("Shoe" + side, "Box", [0.18, 0.1, 0.3], look.shoes,
                                       [0, -0.71, 0.05])]))
    return out


def figure_parts(look):
    """The body, head and limbs of a figure, for an object of your own (e.g. a "Rig")."""
    return [
        part("Body", "Capsule", look.body_size, look.shirt, [0, 1.05, 0], shadow=True,
             children=look.body_extra or None),
        part("Head", "Sphere", [0.46, 0.46, 0.46], look.skin, [0, 1.6, 0],
             children=face() + hair(look.hair_style, look.hair) + look.head_extra),
        *limbs(look),
        *look.extra,
    ]


def figure(name, look, *, position=None, rotation=None, scale=None, active=None, animator=None,
           components=(), rig=None, id=None):
    """A whole character. `animator` names its animator controller; with `rig` the parts go into
    a child object of that name (so an animation can move the rig and not the object)."""
    comps = ([comp("Animator", controller=animator)] if animator else []) + list(components)
    parts = figure_parts(look)
    children = [obj(rig, children=parts)] if rig else parts
    return obj(name, id=id, active=active, position=position, rotation=rotation,
               scale=[scale] * 3 if isinstance(scale, (int, float)) else scale,
               components=comps or None, children=children)
