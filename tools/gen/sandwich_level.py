"""The sandwich level (scene 9): a young chef pushes a row of bread slices down a kitchen
counter road. Blue "+1 BREAD" gates add a slice, cleavers knock the front one off, and
ingredient arches across the road put their topping on every slice passing through, so the
sandwiches grow layer by layer. After the finish the slices light the x2 to x5 platforms they
pass, the chef stops on the platform of the slice count, and the slices that run on into the
serving counter become sandwiches on a growing pile, watched by a hungry child who reacts.

Three variants on one road, each starting further back: the short one has three ingredients and
two cleavers, the middle one seven ingredients and more cleavers, the long one every one of the
13 ingredients, a magnet offer and cleavers in two lanes at once."""

from scenegen import Look, camera, comp, figure, instance, label, obj, override, part, particle_burst, ref, refs
from scenegen.figures import BODY_SLIM
from scenegen.shapes import box_collider
from scenegen.track import (cash_line, environment, finish, ground, level_basics, level_progress, milestones, place,
                            road, variant)
from gen import _sandwich_parts as food
from gen.sandwich_looks import look_name

OUTPUT = "scenes/level_sandwich.json"

FINISH_Z = 200.0
PLATFORM_Z = {"x2": 206.0, "x3": 210.0, "x4": 214.0, "x5": 218.0}
COUNTER_Z = 222.0
STARTS = [90.0, 45.0, 0.0]
INGREDIENT = {name: i for i, (name, _, _) in enumerate(food.TOPPINGS)}


# --- the pieces on the road ---------------------------------------------------------------------

def bread_gate(x, z):
    """Adds a slice: a blue arch with a slice of bread floating in it."""
    return obj(f"BreadGate_{int(z)}", tag="BreadSliceAdd", position=[x, 0, z],
               components=[box_collider([1.5, 2.0, 0.5], trigger=True, center=[0, 1, 0])], children=[
        part("PostL", "Box", [0.14, 1.9, 0.14], "#1E88E5", [0.72, 0.95, 0]),
        part("PostR", "Box", [0.14, 1.9, 0.14], "#1E88E5", [-0.72, 0.95, 0]),
        part("Top", "Box", [1.58, 0.16, 0.16], "#1E88E5", [0, 1.9, 0]),
        obj("Slice", position=[0, 0.75, 0], rotation=[-30, 0, 0], scale=[0.8, 0.8, 0.8],
            components=[comp("ClipPlayer", clips=["interaction_LookSpin"])],
            children=[food.bread_layer("Bread", 0.0)]),
        label("Sign", "+1 BREAD", [0, 2.35, 0], color="#64FFDA", height=0.42)])


def cleaver(x, z):
    """Knocks the slice that runs into it off the row: a cleaver stuck in a chopping board."""
    return obj(f"Cleaver_{int(z)}_{'L' if x < 0 else 'R' if x > 0 else 'C'}", tag="Hurdle", position=[x, 0, z],
               components=[box_collider([1.2, 1.6, 0.5], trigger=True, center=[0, 0.8, 0])], children=[
        part("Board", "Box", [1.4, 0.16, 0.7], "#A1887F", [0, 0.08, 0], shadow=True),
        part("Stripes", "Box", [1.42, 0.05, 0.2], "#E53935", [0, 0.17, 0.26], unlit=True),
        part("Blade", "Box", [1.0, 0.8, 0.06], "#CFD8DC", [0, 0.62, 0], shadow=True),
        part("Edge", "Box", [1.0, 0.06, 0.07], "#FFFFFF", [0, 0.23, 0]),
        part("Spine", "Box", [1.0, 0.08, 0.08], "#90A4AE", [0, 1.02, 0]),
        part("Handle", "Cylinder", [0.16, 0.55, 0.16], "#4E342E", [0.75, 0.95, 0], rotation=[0, 0, 90]),
        label("Sign", "CHOP!", [0, 1.55, 0], color="#FF5252", height=0.42)])


def ingredient(name, z):
    """An arch across the road: every slice passing through gets this topping."""
    index = INGREDIENT[name]
    _, caption, color = food.TOPPINGS[index]
    return obj(f"Gate_{name}", tag="ChoicePickup", position=[0, 0, z], components=[
        box_collider([6.8, 2.2, 0.6], trigger=True, center=[0, 1.1, 0]),
        comp("PickUp", spawnParent=ref(f"gate_{name}_{int(z)}/LookHolder"), levelType="Sandwich",
             sandwichPickupType=name, objectType="Positive",
             positiveVariations=[{"itemID": index, "gameObject": {"template": look_name(index)},
                                  "progressValue": 0}]),
    ], id=f"gate_{name}_{int(z)}", children=[
        part("PostL", "Box", [0.25, 2.6, 0.25], color, [3.4, 1.3, 0], shadow=True),
        part("PostR", "Box", [0.25, 2.6, 0.25], color, [-3.4, 1.3, 0], shadow=True),
        part("Beam", "Box", [7.05, 0.35, 0.3], color, [0, 2.6, 0]),
        part("Curtain", "Box", [6.6, 0.05, 0.04], "#FFFFFF", [0, 2.38, 0], unlit=True),
        obj("LookHolder", position=[0, 1.75, 0], components=[comp("ClipPlayer", clips=["interaction_LookSpin"])]),
        label("Sign", caption, [0, 3.15, 0], color="#FFFFFF", height=0.5)])


def toaster(x, z):
    """A decoration at the serving end that swallows a slice that runs into it."""
    return obj("Toaster", position=[x, 0, z], components=[
        box_collider([0.7, 1.2, 0.7], trigger=True, center=[0, 0.6, 0]),
        comp("SandwichEndAnimation"), comp("ClipPlayer", clips=["sandwich_Chomp"], playAutomatically=False),
    ], children=[
        part("Body", "Box", [0.9, 0.7, 0.6], "#B0BEC5", [0, 0.35, 0], shadow=True),
        part("Lid", "Box", [0.92, 0.08, 0.62], "#78909C", [0, 0.74, 0]),
        part("Slot", "Box", [0.6, 0.02, 0.12], "#263238", [0, 0.79, 0]),
        part("Lever", "Box", [0.08, 0.2, 0.08], "#E53935", [0.5, 0.45, 0])])


# --- variants -----------------------------------------------------------------------------------

def variant0():
    return [
        bread_gate(0, 98), *cash_line(1.6, 102, 4), ingredient("Lettuce", 110), bread_gate(-1.5, 120),
        cleaver(1.5, 128), ingredient("Cheese", 136), bread_gate(1.5, 146), *cash_line(-1.6, 150, 4),
        cleaver(-1.5, 162), ingredient("Tomato", 172), bread_gate(-1.5, 182), *cash_line(1.6, 186, 3),
    ]


def variant1():
    return [
        bread_gate(0, 52), ingredient("Lettuce", 60), bread_gate(1.5, 70), cleaver(-1.5, 78),
        ingredient("Meat", 86), *cash_line(-1.6, 90, 4), bread_gate(-1.5, 100), cleaver(1.5, 108),
        ingredient("Cheese", 116), bread_gate(0, 126), cleaver(-1.5, 134), ingredient("Tomato", 142),
        bread_gate(1.5, 150), *cash_line(-1.6, 154, 3), ingredient("Onion", 162), cleaver(0, 170),
        ingredient("Ketchup", 178), bread_gate(-1.5, 186), ingredient("BreadSliceTop", 192),
    ]


def variant2():
    order = ["Lettuce", "Cheese", "Meat", "MeatCooked", "Tomato", "Onion", "Capsicum", "Ketchup", "Mustard",
             "BreadSliceTop", "Toppings", "BakeMachine", "Grill"]
    items = [bread_gate(0, 6), bread_gate(1.5, 16), place("interaction_magnet_offer", -1.6, 22)]
    lanes = [-1.5, 1.5, 0]
    for i, name in enumerate(order):
        z = 30 + 13 * i
        items.append(ingredient(name, z))
        if i % 2 == 0:
            items.append(bread_gate(lanes[i % 3], z + 5))
        if i % 3 == 1:
            items += [cleaver(lanes[(i + 1) % 3], z + 8), cleaver(lanes[(i + 2) % 3], z + 8)]
        else:
            items.append(cleaver(lanes[(i + 1) % 3], z + 9))
        if i % 4 == 3:
            items += cash_line(lanes[i % 3] * 1.05, z + 2, 3)
    items.append(place("interaction_cash_bundle", 0, 196))
    return items


# --- the kitchen --------------------------------------------------------------------------------

def kitchen():
    """The road is a long kitchen counter between cupboards, with jars and pans on the sides."""
    cupboards, props = [], []
    colors = ["#FFCC80", "#80CBC4", "#F48FB1", "#B39DDB"]
    for i, z in enumerate(range(-20, 240, 12)):
        for side in (-1, 1):
            c = colors[(i + (side > 0)) % len(colors)]
            cupboards.append(obj(f"Cupboard{i}_{'R' if side > 0 else 'L'}", position=[side * 6.2, 0, float(z)], children=[
                part("Box", "Box", [2.4, 1.6, 10.5], c, [0, 0.8, 0], shadow=True),
                part("Top", "Box", [2.6, 0.12, 10.7], "#FAFAFA", [0, 1.66, 0]),
                part("Handle", "Box", [0.05, 0.08, 0.8], "#616161", [-side * 1.22, 1.2, 0])]))
        kind = i % 3
        x = 6.0 if i % 2 else -6.0
        if kind == 0:
            props.append(obj(f"Jar{i}", position=[x, 1.72, z + 3.0], children=[
                part("Glass", "Cylinder", [0.6, 0.9, 0.6], "#E1F5FE", [0, 0.45, 0]),
                part("Jam", "Cylinder", [0.52, 0.5, 0.52], "#D81B60", [0, 0.3, 0]),
                part("Lid", "Cylinder", [0.64, 0.12, 0.64], "#FFB300", [0, 0.95, 0])]))
        elif kind == 1:
            props.append(obj(f"Pan{i}", position=[x, 1.72, z + 3.0], children=[
                part("Pan", "Cylinder", [1.1, 0.14, 1.1], "#37474F", [0, 0.07, 0]),
                part("Egg", "Cylinder", [0.6, 0.04, 0.6], "#FFFFFF", [0, 0.15, 0]),
                part("Yolk", "Sphere", [0.24, 0.12, 0.24], "#FFC107", [0, 0.18, 0]),
                part("Grip", "Box", [0.8, 0.08, 0.12], "#212121", [0.9, 0.1, 0])]))
        else:
            props.append(obj(f"Bread{i}", position=[x, 1.72, z + 3.0], children=[
                part("Loaf", "Capsule", [0.6, 0.5, 0.6], food.BREAD, [0, 0.3, 0], rotation=[90, 0, 0]),
                part("Crust", "Box", [0.5, 0.06, 1.0], food.CRUST, [0, 0.58, 0])]))
    return obj("Track", id="track", children=[
        ground(110, 320),
        part("Floor", "Plane", [40, 1, 300], "#D7CCC8", [0, -0.55, 110]),
        *road(-12, 232, color="#FFF8E1", kerb="#8D6E63", dash_color="#FFE0B2", dash_from=-6),
        obj("Cupboards", children=cupboards), obj("Props", children=props),
        *milestones(list(range(20, 200, 20)), flag="#FF7043"),
    ])


# --- the player and its bread --------------------------------------------------------------------

def chef():
    look = Look(shirt="#FFFFFF", pants="#37474F", hair="#6D4C41", body_size=BODY_SLIM, shoes="#212121",
                body_extra=[part("Apron", "Box", [0.34, 0.45, 0.05], "#EF5350", [0, -0.08, 0.15]),
                            part("Scarf", "Box", [0.3, 0.08, 0.3], "#EF5350", [0, 0.24, 0.02])],
                head_extra=[part("HatBand", "Cylinder", [0.46, 0.16, 0.46], "#FFFFFF", [0, 0.2, 0]),
                            part("HatPuff", "Sphere", [0.56, 0.34, 0.56], "#FFFFFF", [0, 0.38, 0])])
    return figure("Chef", look, scale=0.62, components=[comp("ClipPlayer", clips=["Walk"])])


def player():
    stack = "player/SandwichStack"
    return obj("Player", id="player", tag="Player", components=[
        comp("PlayerControllerSandwich", InputManagerSandwich=ref("sandwichInput"), m_HorizontalSpeedFactor=0.8,
             m_MaxXPosition=2.5, m_Speed=6),
        comp("MovetoTargetX", enabled=False, target=ref("playerInitPos"), initialWait=0.1, timeToLerp=0.6),
        comp("SandwichInteraction", sandwichStackParent=ref(stack), bread=ref("breadTemplate"),
             finalBaby=ref("finalChild"), cryFx=ref("finalChild/Tears"), Magnet_VFX=ref("player/MagnetVFX"),
             shinePlatform2=ref("platforms/Stagex2/Shine"), shinePlatform3=ref("platforms/Stagex3/Shine"),
             shinePlatform4=ref("platforms/Stagex4/Shine"), shinePlatform5=ref("platforms/Stagex5/Shine")),
        box_collider([0.8, 1.2, 0.3], trigger=True, center=[0, 0.8, -0.2]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], children=[
        obj("SandwichInput", id="sandwichInput", active=False, components=[comp("InputManagerSandwich")]),
        chef(),
        obj("SandwichStack", position=[0, 0, 0.5]),
        obj("CameraTarget", components=[comp("CameraTarget")]),
        obj("MagnetVFX", active=False, position=[0, 0.05, 0], components=[comp("ClipPlayer", clips=["Pulse"])],
            children=[part("Ring", "Cylinder", [2.6, 0.02, 2.6], "#B388FF", unlit=True)]),
    ])


def bread_template():
    """One slice of the row, waiting inactive; the level copies it for every slice added."""
    toppings = [f"breadTemplate/Model/Toppings/{name}" for name, _, _ in food.TOPPINGS]
    return obj("BreadSlice", id="breadTemplate", active=False, components=[
        box_collider([1.0, 0.9, 0.6], trigger=True, center=[0, 0.55, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("SandwichStateHandler", topBread=ref("breadTemplate/Model/TopBread"), sandwichToppings=refs(toppings)),
        comp("ClipPlayer", clips=["sandwich_SliceBounce", "BreadSliceDestroy"], playAutomatically=False),
    ], children=[food.slice_model()])


# --- the serving end -----------------------------------------------------------------------------

def platforms():
    stages = []
    for m, z in PLATFORM_Z.items():
        stages.append(instance("interaction_end_multiplier", name=f"Stage{m}", position=[0, 0, z], overrides=override(
            components={"EndMultiplierController": {"multiplier": m}},
            children={"Label": override(components={"Label3D": {"text": m}})}),
            children=[part("Shine", "Cylinder", [5.5, 0.04, 3.0], "#FFF59D", [0, 0.33, 0], unlit=True, active=False)]))
    return obj("Platforms", id="platforms", children=stages)


def served_sandwich(name, *, first=False):
    """A finished sandwich on a plate: the pile's and (with its height marker) the first one."""
    children = [
        part("Plate", "Cylinder", [1.3, 0.06, 1.3], "#FFFFFF", [0, 0.03, 0]),
        obj("Sandwich", position=[0, 0.06, 0], scale=[0.9, 0.6, 0.9], rotation=[0, 15, 0], children=[
            food.slice_model("Layers", toppings=(0, 1, 6))]),
    ]
    if first:
        children.append(obj("HeightMarker", position=[0.9, 0, 0], components=[
            comp("MeshRenderer", mesh="Box", size=[0.12, 0.4, 0.12], offset=[0, 0.2, 0],
                 materials=[{"color": "#FF7043", "unlit": True}]),
            comp("SetFinalHeight", sprite=ref(f"{name}/HeightMarker", "MeshRenderer")),
            comp("ClipPlayer", clips=["sandwich_HeightRise"])]))
    return obj(name, id=name, active=False, children=children)


def final_child():
    look = Look(shirt="#FFB300", pants="#FFFFFF", hair="#E0A96D", body_size=BODY_SLIM,
                body_extra=[part("Bib", "Box", [0.3, 0.26, 0.04], "#FFFFFF", [0, 0.02, 0.15])])
    return obj("FinalChild", id="finalChild", position=[0, 1.1, COUNTER_Z + 2.6], rotation=[0, 180, 0], children=[
        figure("Child", look, scale=0.6, animator="sandwich_FinalChild"),
        particle_burst("Tears", [0, 1.05, 0.15], count=24, speed=1.6, colors=["#81D4FA", "#E1F5FE"], loop=True),
        label("Ask", "FEED ME!", [0, 1.6, 0], color="#FF7043", height=0.45),
    ])


def serving_end():
    counter = obj("Counter", id="counter", position=[0, 0, COUNTER_Z], components=[
        box_collider([6.0, 1.4, 0.8], trigger=True, center=[0, 0.7, -0.4]),
        comp("SandwichFinishInteraction", spawnParent=ref("counter/Pile"), spawnParentFirst=ref("counter/FirstPlate"),
             spawnObj=ref("servedSandwich"), spawnObjFirst=ref("firstSandwich")),
    ], children=[
        part("Top", "Box", [7.0, 0.16, 2.2], "#ECEFF1", [0, 1.02, 0.9], shadow=True),
        part("Front", "Box", [7.0, 0.95, 2.0], "#6D4C41", [0, 0.47, 0.9]),
        part("Sign", "Box", [3.0, 0.5, 0.05], "#FFFFFF", [0, 0.55, -0.12]),
        label("SignText", "SERVED HERE", [0, 0.55, -0.2], color="#E53935", height=0.32),
        obj("FirstPlate", position=[-1.8, 1.1, 0.7]),
        obj("Pile", position=[1.6, 1.1, 0.7]),
        obj("HeightMeter", position=[-1.8, 1.1, 0.7], components=[comp("DistanceMeasure", FinalObject=ref(
            "counter/HeightGoal"), Division=2)]),
        obj("HeightGoal", position=[-1.8, 3.5, 0.7]),
        part("Chair", "Box", [1.0, 1.1, 1.0], "#FFCA28", [0, 0.55, 2.6]),
    ])
    return obj("ServingEnd", children=[
        toaster(-1.9, FINISH_Z + 2.5), toaster(1.9, FINISH_Z + 2.5),
        platforms(), counter, final_child(),
        served_sandwich("servedSandwich"), served_sandwich("firstSandwich", first=True),
    ])


def build():
    variants = [variant0(), variant1(), variant2()]
    objects = [
        *level_basics("Sandwich", "Sandwich Maker", len(variants), hud_overrides=override(children={
            "HUD/playerProgressPanel/Bar": override(components={"Slider": {"value": 0}})})),
        *environment("#FFE0B2", "#FFF3E0", ambient=(0.56, 0.53, 0.5, 1)),
        # Higher than a runner's camera, so the row of slices shows over the chef's hat.
        instance("movement_camera", id="mainCamera", overrides=override(components={"CameraManagerRunner": {
            "m_Offset": [0, 1.2, 3], "offsetAfterPlay": [0, 1.2, 0], "m_LookAtOffset": [0, -1.8, -3],
            "lookAtOffsetAfterPlay": [0, -1.8, 0]}})),
        kitchen(),
        player(),
        obj("PlayerInitPos", id="playerInitPos", position=[0, 0, 0]),
        bread_template(),
        finish(FINISH_Z),
        serving_end(),
    ]
    for i, items in enumerate(variants):
        objects.append(variant(i, STARTS[i], items + [level_progress("finish")]))
    return {"scene": "Level_Sandwich", "objects": objects}
