"""The career level's templates: the look of each career item, the two careers' looks for the
first choice, the career pickup (an item that turns good or bad once the career is chosen) and the
wide choice gate that chooses the career."""

from scenegen import comp, label, obj, part, ref

from gen import _career_items as items

SPIN = "interaction_LookSpin"
# A career item is narrow enough to pass by; two choice gates side by side leave no way between.
PICKUP_WIDTH = 1.5
CHOICE_WIDTH = 2.4


def pad_marks(career, width):
    """What the pad shows of its career: a pitch's halfway line, or a clinic's red cross."""
    if career == items.DOCTOR:
        return [part("CrossV", "Box", [0.22, 0.02, 0.8], "#E53935", [0, 0.06, 0], unlit=True),
                part("CrossH", "Box", [0.8, 0.02, 0.22], "#E53935", [0, 0.06, 0], unlit=True)]
    return [part("Line", "Box", [width * 0.9, 0.02, 0.06], "#FFFFFF", [0, 0.06, 0], unlit=True),
            part("Spot", "Cylinder", [0.5, 0.02, 0.5], "#FFFFFF", [0, 0.055, 0], unlit=True)]


def pad_and_sign(width, sign, sign_height):
    """The pad (the level gives it its career's colour and marks), the spinning look and the sign."""
    return [
        part("Pad", "Cylinder", [width, 0.05, 1.6], "#9E9E9E", [0, 0.03, 0], unlit=True),
        obj("Look", position=[0, 1.1, 0], components=[comp("ClipPlayer", clips=[SPIN])]),
        label("Sign", sign, [0, 2.3, 0], color="#FFFFFF", height=sign_height),
    ]


def verdict(name, color, mark, active=False):
    """The good or the bad look shown once the career is chosen: a ring round the pad and a mark."""
    return obj(name, active=active, children=[
        part("Ring", "Cylinder", [1.9, 0.04, 1.9], color, [0, 0.08, 0], unlit=True),
        part("Glow", "Cylinder", [1.4, 0.05, 1.4], color, [0, 0.1, 0], unlit=True),
        label("Mark", mark, [0, 2.95, 0], color=color, height=0.8)])


def career_pickup():
    """A career item: the look it spawns with is the item; a CareerChoicePickUp turns it good or bad."""
    root = "careerPickup"
    return obj("CareerPickup", id=root, tag="ChoicePickup", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[PICKUP_WIDTH, 1.8, 0.6]),
        comp("PickUp", spawnParent=ref(f"{root}/Look"), levelType="Career", careerPickUpType="Option1",
             objectType="Positive", positiveVariations=[], negativeVariations=[]),
        comp("CareerChoicePickUp", thisCareerPick="Option1", positive=ref(f"{root}/Positive"),
             negative=ref(f"{root}/Negative")),
    ], children=[*pad_and_sign(PICKUP_WIDTH, "ITEM", 0.45),
                 verdict("Positive", "#00E676", "+"), verdict("Negative", "#FF1744", "X")])


def career_choice():
    """The gate that chooses a career: wide, so that a pass between two of them takes one."""
    root = "careerChoice"
    return obj("CareerChoice", id=root, tag="ChoicePickup", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[CHOICE_WIDTH, 1.8, 0.6]),
        comp("PickUp", spawnParent=ref(f"{root}/Look"), levelType="Career", careerPickUpType="Option1",
             objectType="Positive", positiveVariations=[], negativeVariations=[]),
    ], children=[*pad_and_sign(CHOICE_WIDTH, "CAREER", 0.42),
                 obj("Arch", children=[
                     part("PostL", "Cylinder", [0.12, 1.5, 0.12], "#FFD54F", [1.15, 1.5, 0]),
                     part("PostR", "Cylinder", [0.12, 1.5, 0.12], "#FFD54F", [-1.15, 1.5, 0]),
                     part("Top", "Box", [CHOICE_WIDTH, 0.12, 0.12], "#FFD54F", [0, 3.0, 0])])])


def outputs():
    out = {f"templates/{items.look_name(it.key)}.json": items.item_look(it.key) for it in items.ITEMS}
    out["templates/career_look_footballer.json"] = items.career_look(items.FOOTBALLER)
    out["templates/career_look_doctor.json"] = items.career_look(items.DOCTOR)
    out["templates/career_pickup.json"] = career_pickup()
    out["templates/career_choice.json"] = career_choice()
    return out
