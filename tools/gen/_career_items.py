"""The career level's two careers and their things, shared by the player who wears the props and
the pickups that show the items on the track.

Career Option1 is the footballer (prop 0, with the ball), Option2 the doctor (prop 1). The props
are built in the body's frame of a figure (scenegen.figures, BODY_SLIM), so the same prop fits
the running child and the grown-up: the figure's own scale sizes it.
"""

from __future__ import annotations

from dataclasses import dataclass

from scenegen import obj, part

FOOTBALLER, DOCTOR = "Option1", "Option2"
PROP_ID = {FOOTBALLER: 0, DOCTOR: 1}
CAREER_NAME = {FOOTBALLER: "FOOTBALLER", DOCTOR: "DOCTOR"}
# The pad under a pickup: grass for football, clinic white with a red cross for medicine.
PAD = {FOOTBALLER: "#43A047", DOCTOR: "#ECEFF1"}
JERSEY, JERSEY_STRIPE = "#E53935", "#FFFFFF"
COAT = "#FAFAFA"
STEEL = "#B0BEC5"


@dataclass(frozen=True)
class Item:
    key: str      # template name part
    label: str    # the sign over the pickup
    career: str   # FOOTBALLER or DOCTOR


ITEMS = [
    Item("Ball", "BALL", FOOTBALLER), Item("Boots", "BOOTS", FOOTBALLER),
    Item("Trophy", "TROPHY", FOOTBALLER), Item("Goal", "GOAL", FOOTBALLER),
    Item("Stethoscope", "STETHOSCOPE", DOCTOR), Item("Syringe", "SYRINGE", DOCTOR),
    Item("FirstAid", "FIRST AID", DOCTOR), Item("Pills", "PILLS", DOCTOR),
]
BY_KEY = {it.key: it for it in ITEMS}


def look_name(key):
    return f"career_look_{key.lower()}"


def football(name="Football", position=(0, 0.16, 0.55)):
    """A white ball with dark patches."""
    return obj(name, active=False, position=list(position), children=[
        part("Ball", "Sphere", [0.32, 0.32, 0.32], "#FFFFFF", shadow=True),
        *[part(f"Patch{i}", "Sphere", [0.11, 0.11, 0.06], "#212121", p)
          for i, p in enumerate([[0, 0.08, 0.14], [0.13, -0.03, 0.07], [-0.13, -0.03, 0.07], [0, 0.15, -0.05]])]])


def footballer_kit(name="FootballKit"):
    """A red and white striped jersey with a number, white shorts and red socks, in a body's frame."""
    return obj(name, active=False, children=[
        part("Jersey", "Capsule", [0.44, 0.3, 0.33], JERSEY),
        part("StripeL", "Box", [0.07, 0.5, 0.34], JERSEY_STRIPE, [0.1, 0, 0]),
        part("StripeR", "Box", [0.07, 0.5, 0.34], JERSEY_STRIPE, [-0.1, 0, 0]),
        part("Number", "Box", [0.14, 0.16, 0.02], "#FFEB3B", [0, 0.07, -0.17], unlit=True),
        part("Shorts", "Box", [0.44, 0.18, 0.3], "#FFFFFF", [0, -0.3, 0]),
        part("SockL", "Cylinder", [0.19, 0.2, 0.19], JERSEY, [0.13, -0.72, 0]),
        part("SockR", "Cylinder", [0.19, 0.2, 0.19], JERSEY, [-0.13, -0.72, 0]),
        part("Armband", "Cylinder", [0.17, 0.06, 0.17], "#FFEB3B", [0.31, 0.17, 0])])


def doctor_kit(name="DoctorKit"):
    """A white coat to the knees with a stethoscope round the neck and a head mirror, in a body's frame."""
    return obj(name, active=False, children=[
        part("Coat", "Capsule", [0.46, 0.38, 0.34], COAT),
        part("CoatSkirt", "Cylinder", [0.48, 0.25, 0.36], COAT, [0, -0.42, 0]),
        part("Lapel", "Box", [0.05, 0.4, 0.02], "#CFD8DC", [0, 0.02, 0.175]),
        part("Pocket", "Box", [0.1, 0.08, 0.02], "#90CAF9", [0.11, 0.1, 0.175]),
        part("Pen", "Cylinder", [0.02, 0.06, 0.02], "#1565C0", [0.13, 0.16, 0.18]),
        part("TubeL", "Cylinder", [0.03, 0.2, 0.03], "#37474F", [0.07, 0.18, 0.17], rotation=[0, 0, 15]),
        part("TubeR", "Cylinder", [0.03, 0.2, 0.03], "#37474F", [-0.07, 0.18, 0.17], rotation=[0, 0, -15]),
        part("Chestpiece", "Cylinder", [0.09, 0.02, 0.09], STEEL, [0, 0.02, 0.19], rotation=[90, 0, 0]),
        part("HeadBand", "Cylinder", [0.5, 0.05, 0.5], "#37474F", [0, 0.62, 0]),
        part("HeadMirror", "Cylinder", [0.16, 0.02, 0.16], STEEL, [0, 0.66, 0.25], rotation=[80, 0, 0])])


def kit(career, name=None):
    return footballer_kit(name or "FootballKit") if career == FOOTBALLER else doctor_kit(name or "DoctorKit")


# --- the items on the track, each about a metre across ----------------------------------------

def _look(key, children):
    return obj(f"Look_{key}", children=children)


def item_look(key):
    if key == "Ball":
        ball = football("Ball", position=(0, 0, 0))
        ball["active"] = True
        ball["scale"] = [2.4, 2.4, 2.4]
        return _look(key, [ball])
    if key == "Boots":
        boot = lambda n, x: obj(n, position=[x, 0, 0], children=[  # noqa: E731
            part("Shoe", "Box", [0.3, 0.3, 0.7], "#212121", [0, 0, 0.05], shadow=True),
            part("Ankle", "Box", [0.3, 0.35, 0.3], "#212121", [0, 0.25, -0.15]),
            part("Swoosh", "Box", [0.31, 0.06, 0.4], "#FFEB3B", [0, 0.02, 0.05], unlit=True),
            *[part(f"Stud{i}", "Cylinder", [0.06, 0.08, 0.06], "#ECEFF1", [sx, -0.18, sz])
              for i, (sx, sz) in enumerate([(0.09, 0.3), (-0.09, 0.3), (0.09, -0.15), (-0.09, -0.15)])]])
        return _look(key, [boot("BootL", 0.22), boot("BootR", -0.22)])
    if key == "Trophy":
        gold = "#FFC107"
        return _look(key, [
            part("Base", "Box", [0.5, 0.18, 0.5], "#5D4037", [0, -0.45, 0]),
            part("Stem", "Cylinder", [0.12, 0.3, 0.12], gold, [0, -0.2, 0]),
            part("Cup", "Cylinder", [0.6, 0.35, 0.6], gold, [0, 0.2, 0], shadow=True),
            part("Rim", "Cylinder", [0.66, 0.04, 0.66], "#FFE082", [0, 0.55, 0]),
            part("HandleL", "Sphere", [0.12, 0.35, 0.12], gold, [0.36, 0.2, 0]),
            part("HandleR", "Sphere", [0.12, 0.35, 0.12], gold, [-0.36, 0.2, 0])])
    if key == "Goal":
        white = "#FFFFFF"
        return _look(key, [
            part("PostL", "Cylinder", [0.08, 0.9, 0.08], white, [0.6, 0, 0]),
            part("PostR", "Cylinder", [0.08, 0.9, 0.08], white, [-0.6, 0, 0]),
            part("Bar", "Cylinder", [0.08, 1.28, 0.08], white, [0, 0.45, 0], rotation=[0, 0, 90]),
            part("Net", "Box", [1.2, 0.88, 0.02], "#B0BEC5", [0, 0, -0.3]),
            part("Ball", "Sphere", [0.28, 0.28, 0.28], white, [0.2, -0.3, 0.2])])
    if key == "Stethoscope":
        dark = "#37474F"
        return _look(key, [
            part("EarL", "Cylinder", [0.05, 0.5, 0.05], STEEL, [0.15, 0.3, 0], rotation=[0, 0, 15]),
            part("EarR", "Cylinder", [0.05, 0.5, 0.05], STEEL, [-0.15, 0.3, 0], rotation=[0, 0, -15]),
            part("Yoke", "Sphere", [0.4, 0.1, 0.1], dark, [0, 0.05, 0]),
            part("Tube", "Cylinder", [0.07, 0.6, 0.07], dark, [0, -0.25, 0]),
            part("Chest", "Cylinder", [0.32, 0.08, 0.32], STEEL, [0, -0.6, 0.05], rotation=[80, 0, 0], shadow=True)])
    if key == "Syringe":
        return _look(key, [obj("Tilt", rotation=[0, 0, 35], children=[
            part("Barrel", "Cylinder", [0.22, 0.7, 0.22], "#E1F5FE", shadow=True),
            part("Liquid", "Cylinder", [0.18, 0.4, 0.18], "#4FC3F7", [0, -0.12, 0]),
            part("Plunger", "Cylinder", [0.06, 0.3, 0.06], "#90A4AE", [0, 0.48, 0]),
            part("Thumb", "Cylinder", [0.26, 0.04, 0.26], "#90A4AE", [0, 0.64, 0]),
            part("Needle", "Cylinder", [0.02, 0.3, 0.02], STEEL, [0, -0.5, 0])])])
    if key == "FirstAid":
        return _look(key, [
            part("Box", "Box", [0.9, 0.65, 0.4], "#FFFFFF", shadow=True),
            part("CrossV", "Box", [0.14, 0.44, 0.02], "#E53935", [0, 0, 0.21], unlit=True),
            part("CrossH", "Box", [0.44, 0.14, 0.02], "#E53935", [0, 0, 0.21], unlit=True),
            part("Handle", "Box", [0.3, 0.08, 0.1], "#9E9E9E", [0, 0.37, 0])])
    if key == "Pills":
        return _look(key, [
            part("Bottle", "Cylinder", [0.42, 0.6, 0.42], "#FF8F00", shadow=True),
            part("Cap", "Cylinder", [0.46, 0.14, 0.46], "#FFFFFF", [0, 0.36, 0]),
            part("Tag", "Box", [0.3, 0.26, 0.02], "#FFFFFF", [0, 0, 0.21], unlit=True),
            part("PillA", "Capsule", [0.12, 0.1, 0.12], "#E53935", [0.4, -0.2, 0.15], rotation=[0, 0, 90]),
            part("PillB", "Capsule", [0.12, 0.1, 0.12], "#42A5F5", [-0.4, -0.25, 0.1], rotation=[0, 0, 90])])
    raise ValueError(f"unknown career item {key!r}")


def career_look(career):
    """The first choice's look: the career at a glance (a kit and a ball, a coat and a first-aid box)."""
    if career == FOOTBALLER:
        shirt = footballer_kit("Kit")
        shirt["active"] = True
        ball = football("Ball", position=(0.45, -0.55, 0.2))
        ball["active"] = True
        return obj("Look_Footballer", children=[shirt, ball])
    coat = doctor_kit("Coat")
    coat["active"] = True
    return obj("Look_Doctor", children=[coat, obj("Kit", position=[0.5, -0.55, 0.15], scale=[0.5, 0.5, 0.5],
                                                  children=item_look("FirstAid")["children"])])
