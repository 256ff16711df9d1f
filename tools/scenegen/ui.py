"""HUD building blocks on a 1080 x 1920 reference canvas: rect transforms, images, texts,
buttons, and the shapes drawn from the circle sprite (pills and rounded cards)."""

from __future__ import annotations

from .core import call, comp, obj

CLEAR = "#00000000"
CIRCLE = "hud_circle"


def rect(anchor_min, anchor_max, pivot, size, position=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                pivot=list(pivot), sizeDelta=list(size), anchoredPosition=list(position))


def at(anchor, pivot, size, position=(0, 0)):
    """A rect of fixed `size` placed at one `anchor` point of its parent."""
    return rect(anchor, anchor, pivot, size, position)


def stretch(inset=(0, 0), position=(0, 0)):
    """A rect that fills its parent; a negative `inset` makes it smaller than the parent."""
    return rect((0, 0), (1, 1), (0.5, 0.5), inset, position)


def image(color, *, raycast=None, sprite=None, fill=None, fill_amount=None, fill_origin=None,
          clockwise=None, preserve_aspect=None):
    return comp("Image", color=color, raycastTarget=raycast, sprite=sprite, fillMethod=fill,
                fillAmount=fill_amount, fillOrigin=fill_origin, fillClockwise=clockwise,
                preserveAspect=preserve_aspect)


def deco(color, **kw):
    """An image that does not catch touches."""
    return image(color, raycast=False, **kw)


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return comp("Text", text=value, fontSize=size, color=color, alignment=align, wrap=True)


def node(name, rect_transform, *components, id=None, active=None, children=None):
    """A UI object: its rect first, then its other components."""
    return obj(name, id=id, active=active, components=[rect_transform, *components],
               children=children)


def label(name, value, size, rt=None, *, color="#FFFFFF", align="MiddleCenter", id=None, active=None):
    return node(name, rt or stretch(), text(value, size, color, align), id=id, active=active)


def bold(s):
    return f"<b>{s}</b>"


def pill(color, height):
    """A horizontal pill filling its parent: two half circles `height` wide and a middle."""
    half = dict(sprite=CIRCLE, fill="Horizontal", fill_amount=0.5)
    return [
        node("CapL", rect((0, 0), (0, 1), (0, 0.5), (height, 0)), deco(color, **half, fill_origin=0)),
        node("Mid", stretch((-height, 0)), deco(color)),
        node("CapR", rect((1, 0), (1, 1), (1, 0.5), (height, 0)), deco(color, **half, fill_origin=1)),
    ]


def rounded(color, diameter):
    """A rectangle with round corners of `diameter` filling its parent."""
    d, r = diameter, diameter / 2
    quarter = dict(sprite=CIRCLE, fill="Radial360", fill_amount=0.25, clockwise=True)
    corners = [("BL", (0, 0), (r, r), 0), ("BR", (1, 0), (-r, r), 1),
               ("TL", (0, 1), (r, -r), 3), ("TR", (1, 1), (-r, -r), 2)]
    return [
        node("Middle", stretch((-d, 0)), deco(color)),
        node("Left", rect((0, 0), (0, 1), (0, 0.5), (r, -d)), deco(color)),
        node("Right", rect((1, 0), (1, 1), (1, 0.5), (r, -d)), deco(color)),
        *[node(f"Corner{n}", at(a, (0.5, 0.5), (d, d), p), deco(color, **quarter, fill_origin=o))
          for n, a, p, o in corners],
    ]


def button(name, rt, target, component, method, arg=None, *, children=None, id=None, active=None,
           pressed_scale=None, look=None):
    """A clickable object calling `component.method(arg)` on `target`; `look` is its image
    (a clear one by default, so the children draw it)."""
    return node(name, rt, look or image(CLEAR),
                comp("Button", onClick=[call(target, component, method, arg)], pressedScale=pressed_scale),
                id=id, active=active, children=children)


def pill_button(name, rt, color, caption, size, target, component, method, arg=None, *, height=None,
                extra=(), **kw):
    """A pill-shaped button with a bold caption."""
    h = height if height is not None else rt["sizeDelta"][1]
    return button(name, rt, target, component, method, arg, **kw, children=[
        *pill(color, h), label("Label", bold(caption), size, stretch((-16, -16))), *extra])
