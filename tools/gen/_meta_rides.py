"""The meta house's rewarded rides, for tools/gen/meta_house.py: four vehicles (skate shoes, a
skateboard, a gyro scooter and one with a handle), each built twice from primitives: as the
showpiece on its rewarded pad, and as the parts on the character while riding (with the gyro
scooters' limb targets). Also the ride animation sets, the pickups' places, the rewarded doors and
the ride panel and cash-fall button of the screen.

A ride lifts the character by its vehicle's deck height (every part of the figure moves up in
the ride clips), so the shoes stand on the deck.
"""

from scenegen import comp, obj, ref, refs
from scenegen.shapes import box_collider, label, part, particle_burst
from scenegen.ui import at, bold, button, deco, image, node, pill, text

AD_PURPLE = "#8E44AD"
WHITE = "#FAFAFA"
TYRE = "#263238"
HUB = "#B0BEC5"

# id, caption, reward type, seconds, speed, deck height, icon sprite
VEHICLES = [
    ("SkateShoes", "SKATES", "MetaSkateShoes", 20.0, 7.0, 0.09, "meta_icon_skateshoes"),
    ("SkateBoard", "SKATEBOARD", "MetaSkateBoard", 20.0, 8.5, 0.2, "meta_icon_skateboard"),
    ("GyroScooter", "GYRO", "MetaGyroScooter", 25.0, 9.5, 0.27, "meta_icon_gyro"),
    ("GyroScooterH", "GYRO BAR", "MetaGyroScooterH", 25.0, 11.0, 0.27, "meta_icon_gyroh"),
]
WALK_SPEED = 5.0
CASH_FALL_VALUE = 300

# Where the rewarded pickups stand: one prominent spot beside the walk from the start to the house
# (drawn each visit), and the yard's quieter corners for the others. Off the straight walks the
# guide takes, so the bot does not ride by accident.
PRIMARY_SPOTS = [(-2.8, -3.4, 20), (2.8, -3.4, -20)]
SECONDARY_SPOTS = [(-5.6, -7.2, 10), (-5.6, -9.8, 0), (4.6, -9.6, -10)]


def wheel(name, radius, width, position, color=TYRE):
    """A wheel whose axle runs along x."""
    return part(name, "Cylinder", [radius * 2, width, radius * 2], color, position, rotation=[0, 0, 90])


# [SECTION] The vehicles, around a local origin on the floor under the rider's feet

def skate_shoe(name, x, color):
    return obj(name, position=[x, 0, 0.05], children=[
        part("Boot", "Box", [0.2, 0.14, 0.34], color, [0, 0.12, 0], shadow=True),
        part("Toe", "Sphere", [0.2, 0.12, 0.14], color, [0, 0.1, 0.16]),
        part("Lace", "Box", [0.16, 0.02, 0.16], WHITE, [0, 0.195, 0.04]),
        part("Sole", "Box", [0.22, 0.03, 0.36], "#FFEB3B", [0, 0.045, 0]),
        wheel("WheelF", 0.035, 0.05, [0, 0.035, 0.12], "#FF4081"),
        wheel("WheelB", 0.035, 0.05, [0, 0.035, -0.12], "#FF4081"),
    ])


def skate_shoes():
    return [skate_shoe("ShoeL", 0.13, "#29B6F6"), skate_shoe("ShoeR", -0.13, "#29B6F6")]


def skateboard():
    return [obj("Board", children=[
        part("Deck", "Box", [0.46, 0.04, 1.1], "#FF7043", [0, 0.17, 0], shadow=True),
        part("Grip", "Box", [0.42, 0.012, 1.0], "#37474F", [0, 0.196, 0]),
        part("Stripe", "Box", [0.08, 0.014, 1.0], "#FFEB3B", [0, 0.2, 0], unlit=True),
        part("TailF", "Box", [0.46, 0.04, 0.22], "#FF7043", [0, 0.2, 0.62], rotation=[-18, 0, 0]),
        part("TailB", "Box", [0.46, 0.04, 0.22], "#FF7043", [0, 0.2, -0.62], rotation=[18, 0, 0]),
        part("TruckF", "Box", [0.36, 0.05, 0.08], HUB, [0, 0.125, 0.36]),
        part("TruckB", "Box", [0.36, 0.05, 0.08], HUB, [0, 0.125, -0.36]),
        *[wheel(f"Wheel{i}", 0.06, 0.07, [x, 0.06, z], "#FFF176")
          for i, (x, z) in enumerate([(0.2, 0.36), (-0.2, 0.36), (0.2, -0.36), (-0.2, -0.36)])],
    ])]


def gyro_base(color):
    return [
        wheel("WheelL", 0.18, 0.12, [0.47, 0.18, 0]),
        wheel("WheelR", 0.18, 0.12, [-0.47, 0.18, 0]),
        part("HubL", "Cylinder", [0.16, 0.13, 0.16], HUB, [0.47, 0.18, 0], rotation=[0, 0, 90]),
        part("HubR", "Cylinder", [0.16, 0.13, 0.16], HUB, [-0.47, 0.18, 0], rotation=[0, 0, 90]),
        part("FenderL", "Box", [0.16, 0.06, 0.42], color, [0.47, 0.38, 0]),
        part("FenderR", "Box", [0.16, 0.06, 0.42], color, [-0.47, 0.38, 0]),
        part("Platform", "Box", [0.8, 0.1, 0.3], color, [0, 0.22, 0], shadow=True),
        part("PadL", "Box", [0.24, 0.02, 0.24], TYRE, [0.2, 0.275, 0]),
        part("PadR", "Box", [0.24, 0.02, 0.24], TYRE, [-0.2, 0.275, 0]),
        part("Light", "Box", [0.12, 0.04, 0.02], "#40C4FF", [0, 0.22, 0.155], unlit=True),
    ]


def gyro_scooter(ik=None):
    """The gyro scooter; with `ik` (an id prefix), the limb targets: feet on the pads, arms held out."""
    targets = [] if ik is None else [
        obj("LeftFootIK", id=f"{ik}LeftFoot", position=[0.2, 0.28, 0.02]),
        obj("RightFootIK", id=f"{ik}RightFoot", position=[-0.2, 0.28, 0.02]),
        obj("LeftHandIK", id=f"{ik}LeftHand", position=[0.85, 1.3, 0.15]),
        obj("RightHandIK", id=f"{ik}RightHand", position=[-0.85, 1.3, 0.15]),
    ]
    return [obj("Gyro", children=[*gyro_base("#7C4DFF"), *targets])]


def gyro_scooter_handle(ik=None):
    """The gyro scooter with a handle: a stem from the platform's front to a bar at hand height."""
    targets = [] if ik is None else [
        obj("LeftFootIK", id=f"{ik}LeftFoot", position=[0.2, 0.28, -0.02]),
        obj("RightFootIK", id=f"{ik}RightFoot", position=[-0.2, 0.28, -0.02]),
        obj("LeftHandIK", id=f"{ik}LeftHand", position=[0.3, 1.12, 0.34]),
        obj("RightHandIK", id=f"{ik}RightHand", position=[-0.3, 1.12, 0.34]),
    ]
    return [obj("GyroH", children=[
        *gyro_base("#00BFA5"),
        part("Stem", "Cylinder", [0.07, 0.86, 0.07], HUB, [0, 0.7, 0.3], rotation=[-8, 0, 0]),
        part("Bar", "Capsule", [0.07, 0.4, 0.07], "#455A64", [0, 1.12, 0.34], rotation=[0, 0, 90]),
        part("GripL", "Capsule", [0.09, 0.08, 0.09], "#FF5252", [0.33, 1.12, 0.34], rotation=[0, 0, 90]),
        part("GripR", "Capsule", [0.09, 0.08, 0.09], "#FF5252", [-0.33, 1.12, 0.34], rotation=[0, 0, 90]),
        *targets,
    ])]


BUILDERS = {"SkateShoes": skate_shoes, "SkateBoard": skateboard, "GyroScooter": gyro_scooter,
            "GyroScooterH": gyro_scooter_handle}


def ride_parts():
    """The vehicles' parts on the character, hidden until a ride; the gyros with their limb targets."""
    out = []
    for vid, *_ in VEHICLES:
        build = BUILDERS[vid]
        children = build(ik=vid) if vid.startswith("Gyro") else build()
        out.append(obj(f"Ride{vid}", id=f"ride{vid}", active=False, children=children))
    return out


def trans_fx():
    return particle_burst("TransFx", [0, 0.9, 0], count=30, speed=3.5, lifetime=0.8, gravity=-3, size=0.14,
                          colors=["#FFFFFF", "#FFEB3B", "#80D8FF", "#FF80AB"], active=False) | {"id": "transFx"}


def player_components():
    return [comp("GenericIKNew", animator=ref("player", "Animator"), ikActive=False, rotationWeight=0)]


# [SECTION] The pads: a showpiece of the vehicle turning on a rewarded pad

def vehicle_pad(vid, caption, reward_type, fill_ring):
    pad_id = f"pad{vid}"
    return obj(f"{vid}Pickup", id=f"pickup{vid}", children=[
        obj("Pad", id=pad_id, position=[0, 0.06, 0], components=[
            comp("Rewarded3DButton", RewardAdType=reward_type, fillImage=ref(f"{pad_id}Ring", "PadFillRing")),
            box_collider([1.6, 1.2, 1.6], trigger=True, center=[0, 0.6, 0])], children=[
            part("Plate", "Box", [1.7, 0.08, 1.7], AD_PURPLE, [0, 0, 0]),
            part("Inner", "Box", [1.3, 0.1, 1.3], "#F3E5F5", [0, 0.01, 0], unlit=True),
            fill_ring(pad_id),
        ]),
        obj("Showpiece", position=[0, 0.12, 0], scale=[1.5, 1.5, 1.5], components=[
            comp("ClipPlayer", clips=["meta_ShowpieceTurn"], playAutomatically=True)],
            children=BUILDERS[vid]()),
        label("Caption", caption, [0, 2.1, 0], color="#FFFFFF", height=0.34),
        part("Tag", "Box", [2.1, 0.55, 0.05], AD_PURPLE, [0, 1.95, 0.3], rotation=[40, 0, 0], unlit=True),
        label("Ad", "AD: RIDE", [0, 0.5, -1.15], color="#4A148C", height=0.28),
    ])


def pickups(fill_ring):
    return [vehicle_pad(vid, caption, rtype, fill_ring) for vid, caption, rtype, *_ in VEHICLES]


def spots():
    def spot(name, x, z, yaw):
        return obj(name, id=name[0].lower() + name[1:], position=[x, 0, z], rotation=[0, yaw, 0])
    return obj("PickupSpots", children=[
        *[spot(f"PrimarySpot{i}", x, z, yaw) for i, (x, z, yaw) in enumerate(PRIMARY_SPOTS)],
        *[spot(f"SecondarySpot{i}", x, z, yaw) for i, (x, z, yaw) in enumerate(SECONDARY_SPOTS)],
    ])


def repositioner():
    return comp("RewardPickUpRePositioner",
                AllRewardedPicks=refs([f"pickup{vid}" for vid, *_ in VEHICLES]),
                PrimaryPositions=refs([f"primarySpot{i}" for i in range(len(PRIMARY_SPOTS))]),
                SecondaryPositions=refs([f"secondarySpot{i}" for i in range(len(SECONDARY_SPOTS))]))


# [SECTION] The rewarded doors: a door on the lawn with a pad before it that pays the cash fall

def bonus_door(name, door_id, position, yaw, frame, leaf, caption, fill_ring):
    pad_id = f"pad{name}"
    return obj(name, id=door_id, active=False, position=position, rotation=[0, yaw, 0], children=[
        part("PostL", "Box", [0.2, 2.3, 0.2], frame, [0.65, 1.15, 0]),
        part("PostR", "Box", [0.2, 2.3, 0.2], frame, [-0.65, 1.15, 0]),
        part("Lintel", "Box", [1.5, 0.25, 0.22], frame, [0, 2.35, 0]),
        part("Leaf", "Box", [1.1, 2.1, 0.08], leaf, [0, 1.05, 0.02], shadow=True),
        part("Knob", "Sphere", [0.1, 0.1, 0.1], "#FFD54F", [0.4, 1.05, -0.05]),
        part("Star", "Sphere", [0.3, 0.3, 0.06], "#FFEB3B", [0, 1.7, -0.05], unlit=True),
        label("Sign", caption, [0, 2.85, 0], color="#FFFFFF", height=0.34),
        obj("Pad", id=pad_id, position=[0, 0.06, -1.3], components=[
            comp("Rewarded3DButton", RewardAdType="MetaCashFall", fillImage=ref(f"{pad_id}Ring", "PadFillRing")),
            box_collider([1.6, 1.2, 1.6], trigger=True, center=[0, 0.6, 0])], children=[
            part("Plate", "Box", [1.7, 0.08, 1.7], frame, [0, 0, 0]),
            part("Inner", "Box", [1.3, 0.1, 1.3], "#FFFDE7", [0, 0.01, 0], unlit=True),
            part("Coin", "Cylinder", [0.5, 0.1, 0.5], "#43A047", [0, 0.05, 0], unlit=True),
            fill_ring(pad_id),
            label("Ad", "WATCH AD", [0, 0.5, -1.15], color="#4A148C", height=0.26),
        ]),
    ])


def doors(fill_ring):
    return obj("RewardedDoors", id="rewardedDoors",
               components=[comp("RewardedDoorControl", Door=ref("bonusDoor"), DoorB=ref("bonusDoorB"))],
               children=[
                   bonus_door("BonusDoor", "bonusDoor", [-9.3, 0, 2.0], 90, "#8D6E63", "#E91E63", "BONUS DOOR",
                              fill_ring),
                   bonus_door("BonusDoorB", "bonusDoorB", [9.3, 0, -1.0], -90, "#F9A825", "#1E88E5",
                              "LUCKY DOOR", fill_ring),
               ])


# [SECTION] The controller, the timer and the screen's panel and button

def controller_object():
    vehicles = {}
    for vid, _, _, seconds, speed, _, icon in VEHICLES:
        vehicles[vid] = {"RewardedAdBtn": ref(f"pickup{vid}"), "Award_Duration": seconds, "IconSprite": icon,
                         "WalkSpeed": speed, "runTimeAnimatorController": f"meta_Ride{vid}",
                         "VehicleObjects": refs([f"ride{vid}"])}
    fields = dict(
        PlayerThirdPersonController=ref("player", "runnerController"),
        MetaRewardTimer=ref("metaRewarded", "MetaRewardTimer"),
        PlayerAnimatorController=ref("player", "Animator"),
        GyroScooterIK=ref("player", "GenericIKNew"),
        ActiveAwardPanel=ref("activeAwardPanel"), rewardIconImg=ref("rewardIcon", "Image"),
        TransVFX=refs(["transFx"]), CashFallAwardValue=CASH_FALL_VALUE,
        AwardValueTxt=ref("cashFallValue", "Text"), CashFallBtn=ref("cashFallBtn"),
        WalkSpeed_Normal=WALK_SPEED, AnimatorController_NormalWalk="meta_Player",
        SkateShoes=vehicles["SkateShoes"], SkateBoard=vehicles["SkateBoard"], GyroScooter=vehicles["GyroScooter"],
        GyroScooterH=vehicles["GyroScooterH"])
    for prefix, vid in (("Gyro", "GyroScooter"), ("GyroH", "GyroScooterH")):
        for limb in ("LeftHand", "RightHand", "LeftFoot", "RightFoot"):
            fields[f"{prefix}_{limb}IK"] = ref(f"{vid}{limb}")
    return obj("MetaRewarded", id="metaRewarded", components=[
        comp("MetaRewardedController", **fields),
        comp("MetaRewardTimer", FillerImg=ref("rideTimerFill", "Image"), initFill=1, targetFill=0)])


def screen_parts():
    """The ride panel (icon and timer bar, under the cash) and the cash-fall button (bottom left)."""
    panel = node("ActiveAwardPanel", at((0.5, 1), (0.5, 1), (560, 150), (0, -220)), id="activeAwardPanel",
                 active=False, children=[
                     *pill("#2B2345CC", 150),
                     node("Icon", at((0, 0.5), (0.5, 0.5), (110, 110), (80, 0)), deco("#FFFFFF", sprite="hud_circle"),
                          id="rewardIcon"),
                     node("TimerBack", at((0, 0.5), (0, 0.5), (340, 44), (160, -22)), deco("#FFFFFF40")),
                     node("TimerFill", at((0, 0.5), (0, 0.5), (340, 44), (160, -22)),
                          image("#FFD23F", raycast=False, fill="Horizontal", fill_amount=1, fill_origin=0),
                          id="rideTimerFill"),
                     node("Caption", at((0, 0.5), (0, 0.5), (340, 60), (160, 30)), text(bold("RIDING!"), 44)),
                 ])
    cash_fall = button("CashFallBtn", at((0, 0), (0, 0), (360, 150), (40, 60)), "metaRewarded",
                       "MetaRewardedController", "ShowRewardedVideo_CashFallbtn", id="cashFallBtn", active=False,
                       children=[
                           *pill("#2E7D32", 150),
                           node("Title", at((0.5, 0.5), (0.5, 0.5), (320, 56), (0, 30)), text(bold("CASH FALL"), 44)),
                           node("Value", at((0.5, 0.5), (0.5, 0.5), (200, 56), (-30, -28)), text("0", 46, "#FFEB3B"),
                                id="cashFallValue"),
                           node("Ad", at((1, 0.5), (1, 0.5), (110, 56), (-24, -28)), text(bold("AD"), 36, "#E1BEE7")),
                       ])
    return [panel, cash_fall]


# [SECTION] Animation sets: each vehicle's ride, lifting the figure onto its deck

PARTS = ["Body", "Head", "ArmL", "ArmR", "LegL", "LegR"]
LIMBS = ["ArmL", "ArmR", "LegL", "LegR"]


def steady(path, prop, value, length):
    return {"path": path, "property": prop, "keys": [[0, value], [length, value]]}


def ride_clip(lift, length, moves, held=()):
    """A looping ride clip: every part lifted by `lift`, the limbs' other angles held at rest (so a
    swap of animation set finds them at rest), plus `moves`."""
    curves = [steady(p, "position.y", lift, length) for p in PARTS]
    moved = {(m["path"], m["property"]) for m in moves}
    for limb in LIMBS:
        for axis in ("x", "y", "z"):
            if (limb, f"rotation.{axis}") not in moved:
                curves.append(steady(limb, f"rotation.{axis}", 0, length))
    bob = [c for c in moves if c["path"] == "Body" and c["property"] == "position.y"]
    curves = [c for c in curves if not (bob and c["path"] == "Body" and c["property"] == "position.y")]
    return {"length": length, "loop": True, "relative": True, "interpolation": "smooth", "curves": curves + list(moves)}


def swing(path, prop, a, b, length):
    return {"path": path, "property": prop, "keys": [[0, a], [length / 2, b], [length, a]]}


def clips():
    return {
        # Skating: the legs push in turn, the arms swing wide.
        "meta_RideSkateShoes": ride_clip(0.09, 1.2, [
            swing("LegL", "rotation.x", -18, 14, 1.2), swing("LegR", "rotation.x", 14, -18, 1.2),
            swing("ArmL", "rotation.z", 20, 45, 1.2), swing("ArmR", "rotation.z", -45, -20, 1.2),
            swing("ArmL", "rotation.x", 25, -25, 1.2), swing("ArmR", "rotation.x", -25, 25, 1.2)]),
        "meta_RideSkateShoesIdle": ride_clip(0.09, 2.0, [swing("ArmL", "rotation.z", 10, 16, 2.0),
                                                        swing("ArmR", "rotation.z", -10, -16, 2.0)]),
        # Boarding: feet apart on the deck, arms out for balance, a gentle sway.
        "meta_RideSkateBoard": ride_clip(0.2, 1.6, [
            steady("LegL", "rotation.z", 7, 1.6), steady("LegR", "rotation.z", -7, 1.6),
            swing("ArmL", "rotation.z", 50, 62, 1.6), swing("ArmR", "rotation.z", -62, -50, 1.6),
            swing("Body", "position.y", 0.2, 0.17, 1.6)]),
        "meta_RideSkateBoardIdle": ride_clip(0.2, 2.0, [
            steady("LegL", "rotation.z", 7, 2.0), steady("LegR", "rotation.z", -7, 2.0),
            swing("ArmL", "rotation.z", 30, 36, 2.0), swing("ArmR", "rotation.z", -36, -30, 2.0)]),
        # Gyro scooters: the limb targets place hands and feet; the body rides smoothly.
        "meta_RideGyro": ride_clip(0.27, 1.0, [swing("Body", "position.y", 0.27, 0.25, 1.0)]),
        "meta_RideGyroIdle": ride_clip(0.27, 2.0, []),
    }


def ride_controller(move_clip, idle_clip, ik):
    params = [{"name": n, "type": "float"} for n in ["InputVertical", "InputHorizontal", "InputMagnitude",
                                                     "GroundDistance"]]
    params += [{"name": n, "type": "bool"} for n in ["IsStrafing", "IsSprinting"]]
    params.append({"name": "IsGrounded", "type": "bool", "default": True})
    return {"parameters": params, "layers": [{
        "name": "Base", "ikPass": ik, "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": idle_clip, "transitions": [
                {"to": "Ride", "conditions": ["InputMagnitude > 0.1"], "duration": 0.15}]},
            {"name": "Ride", "clip": move_clip, "transitions": [
                {"to": "Idle", "conditions": ["InputMagnitude < 0.1"], "duration": 0.2}]},
        ]}]}


def turn_clip():
    return {"length": 4.0, "loop": True, "relative": True, "curves": [
        {"path": "", "property": "rotation.y", "keys": [[0, 0], [2.0, 180], [4.0, 360]]}]}


def outputs():
    out = {f"anim/clips/{name}.json": clip for name, clip in clips().items()}
    out["anim/clips/meta_ShowpieceTurn.json"] = turn_clip()
    out["anim/controllers/meta_RideSkateShoes.json"] = ride_controller("meta_RideSkateShoes",
                                                                       "meta_RideSkateShoesIdle", False)
    out["anim/controllers/meta_RideSkateBoard.json"] = ride_controller("meta_RideSkateBoard",
                                                                       "meta_RideSkateBoardIdle", False)
    out["anim/controllers/meta_RideGyroScooter.json"] = ride_controller("meta_RideGyro", "meta_RideGyroIdle", True)
    out["anim/controllers/meta_RideGyroScooterH.json"] = ride_controller("meta_RideGyro", "meta_RideGyroIdle", True)
    return out
