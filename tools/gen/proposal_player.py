"""The proposal player: the steering rig with a little cupid (wings, bow and a heart arrow) who
leads a couple, a man in a suit and a woman in a red dress. The couple walks beside the cupid at
the places of its mood state: far apart on either side of the cupid and turned away from each
other when the mood is at its worst, side by side ahead of the cupid when it is at its best. An
emoji pops up over them at each change of mood, from a furious red face (0) to a kissing face in
hearts (10). On the stage they take their end places facing each other under the arch; the
celebration (hearts, confetti, fireworks) is on the rig too, so it goes off where the cupid
stopped."""

from scenegen import Look, comp, heart, obj, part, particle_burst, ref, refs
from scenegen.figures import BODY_SLIM, figure
from scenegen.rig import dress_vfx, magnet_vfx, runner_parts, steered_player

OUTPUT = "templates/proposal_player.json"

CHARACTER = "character"
COUPLE = CHARACTER + "/Couple"
STATES = 11
START_VALUE = 0.3
START_STATE = 3
COUPLE_SCALE = 0.85

# The mood state's places, in the couple's parent space (the cupid at the origin, running +z).
WORST = dict(x=1.55, z=-0.5, yaw=38)   # apart beside the cupid, turned away from each other
BEST = dict(x=0.36, z=1.2, yaw=-14)   # together just ahead of it, turned towards each other
END = dict(x=0.72, z=2.7)              # on the stage, facing each other
KISS = dict(x=0.3, z=2.7)


def lerp(a, b, t):
    return a + (b - a) * t


def marker(name, x, z, yaw):
    return obj(name, position=[round(x, 3), 0, round(z, 3)], rotation=[0, round(yaw, 2), 0])


def state_markers():
    out = []
    for i in range(STATES):
        t = i / (STATES - 1)
        x, z, yaw = lerp(WORST["x"], BEST["x"], t), lerp(WORST["z"], BEST["z"], t), lerp(WORST["yaw"], BEST["yaw"], t)
        # The male walks on the left (-x), the female on the right; a positive yaw turns each outwards.
        out.append(marker(f"State{i}_Male", -x, z, -yaw))
        out.append(marker(f"State{i}_Female", x, z, yaw))
    return out


def man():
    ring_box = obj("RingBox", active=False, position=[0, -0.08, 0.1], children=[
        part("Box", "Box", [0.16, 0.12, 0.14], "#C62828", shadow=True),
        part("Ring", "Cylinder", [0.1, 0.02, 0.1], "#FFD54F", [0, 0.08, 0], rotation=[90, 0, 0], unlit=True),
        part("Diamond", "Sphere", [0.06, 0.06, 0.06], "#E1F5FE", [0, 0.14, 0], unlit=True)])
    look = Look(shirt="#283593", pants="#1A237E", hair="#4E342E", shoes="#212121",
                body_extra=[part("ShirtFront", "Box", [0.16, 0.42, 0.05], "#FFFFFF", [0, 0.08, 0.16]),
                            part("Tie", "Box", [0.06, 0.3, 0.06], "#C62828", [0, 0.08, 0.19]),
                            part("Rose", "Sphere", [0.07, 0.07, 0.05], "#E53935", [0.12, 0.22, 0.17])],
                head_extra=[part("Frown", "Box", [0.12, 0.025, 0.03], "#8E3B46", [0, -0.1, 0.21], active=False)])
    fig = figure("Male", look, animator="proposal_Male", rig="Rig", scale=COUPLE_SCALE)
    hand_r = next(c for c in fig["children"][0]["children"] if c["name"] == "ArmR")["children"][0]
    hand_r["children"] = [ring_box]
    return fig


def woman():
    look = Look(shirt="#E53935", pants="#F2C6A0", hair="#6D4C41", hair_style="long", shoes="#C62828",
                sleeves="#F2C6A0", body_size=BODY_SLIM,
                body_extra=[part("Skirt", "Cone", [0.62, 0.7, 0.62], "#E53935", [0, -0.3, 0], shadow=True)],
                head_extra=[part("Flower", "Sphere", [0.12, 0.12, 0.08], "#FFEB3B", [0.2, 0.16, 0.1]),
                            part("Frown", "Box", [0.12, 0.025, 0.03], "#8E3B46", [0, -0.1, 0.21], active=False)])
    return figure("Female", look, animator="proposal_Female", rig="Rig", scale=COUPLE_SCALE)


def cupid():
    wing = lambda side, sx: part("Wing" + side, "Sphere", [0.5, 0.7, 0.12], "#FFFFFF",  # noqa: E731
                                 [sx * 0.22, 1.35, -0.22], rotation=[0, sx * 30, sx * -20], shadow=True)
    look = Look(shirt="#FFFFFF", pants="#F2C6A0", hair="#FFCA28", shoes="#F2C6A0", sleeves="#F2C6A0",
                body_size=BODY_SLIM,
                body_extra=[part("Sash", "Box", [0.5, 0.08, 0.36], "#F48FB1", [0, 0.1, 0], rotation=[0, 0, 30])],
                head_extra=[part("Halo", "Cylinder", [0.36, 0.02, 0.36], "#FFD54F", [0, 0.32, 0], unlit=True)],
                extra=[wing("L", 1), wing("R", -1),
                       part("Bow", "Capsule", [0.05, 0.4, 0.05], "#8D6E63", [-0.42, 1.0, 0.2], rotation=[0, 0, 15]),
                       part("Arrow", "Cylinder", [0.03, 0.4, 0.03], "#FFD54F", [-0.4, 1.0, 0.32], rotation=[90, 0, 0]),
                       heart("ArrowHeart", 0.12, "#E91E63", [-0.4, 1.0, 0.55])])
    return figure("Cupid", look, scale=0.6, rig="Rig", animator="movement_Player",
                  components=[comp("RotateAroundY", rotationDuration=0.8)])


# [SECTION] Emojis

FACES = [  # face colour, eyes, mouth, extra
    ("#D32F2F", "angry", "frown", "steam"),
    ("#F4511E", "angry", "frown", None),
    ("#FFB300", "sad", "frown", "tear"),
    ("#FFC107", "sad", "frown", None),
    ("#FFCA28", "flat", "flat", None),
    ("#FFD54F", "dot", "flat", None),
    ("#FFD54F", "dot", "smile", None),
    ("#FFD54F", "happy", "smile", "blush"),
    ("#FFCA28", "happy", "grin", "blush"),
    ("#FFCA28", "hearts", "grin", None),
    ("#FFCA28", "closed", "kiss", "hearts"),
]


def mouth(kind):
    if kind == "flat":
        return [part("Mouth", "Box", [0.22, 0.04, 0.04], "#5D4037", [0, -0.12, 0.3], unlit=True)]
    if kind == "kiss":
        return [part("Mouth", "Sphere", [0.09, 0.09, 0.05], "#C2185B", [0.04, -0.12, 0.3], unlit=True)]
    # Three short pieces on an arc, the ends up for a smile and down for a frown.
    up = 1 if kind in ("smile", "grin") else -1
    w = 0.3 if kind == "grin" else 0.24
    pieces = [part("MouthMid", "Box", [w * 0.45, 0.045, 0.04], "#5D4037", [0, -0.14 if up > 0 else -0.1, 0.3],
                   unlit=True)]
    for side, sx in (("L", 1), ("R", -1)):
        pieces.append(part("Mouth" + side, "Box", [w * 0.4, 0.045, 0.04], "#5D4037",
                           [sx * w * 0.36, (-0.11 if up > 0 else -0.13), 0.29], rotation=[0, 0, sx * up * 28],
                           unlit=True))
    if kind == "grin":
        pieces.append(part("Teeth", "Box", [w * 0.5, 0.05, 0.03], "#FFFFFF", [0, -0.12, 0.3], unlit=True))
    return pieces


def eyes(kind):
    out = []
    for side, sx in (("L", 1), ("R", -1)):
        x = sx * 0.11
        if kind == "hearts":
            out.append(heart("Eye" + side, 0.12, "#E91E63", [x, 0.06, 0.3]))
        elif kind in ("happy", "closed"):
            out.append(part("Eye" + side, "Box", [0.1, 0.03, 0.04], "#3E2723", [x, 0.07, 0.3],
                            rotation=[0, 0, sx * (18 if kind == "happy" else 0)], unlit=True))
        else:
            out.append(part("Eye" + side, "Sphere", [0.07, 0.09 if kind != "flat" else 0.04, 0.04], "#3E2723",
                            [x, 0.06, 0.3], unlit=True))
        if kind == "angry":
            out.append(part("Brow" + side, "Box", [0.12, 0.035, 0.04], "#3E2723", [x, 0.15, 0.3],
                            rotation=[0, 0, sx * -25], unlit=True))
        if kind == "sad":
            out.append(part("Brow" + side, "Box", [0.1, 0.03, 0.04], "#3E2723", [x, 0.15, 0.3],
                            rotation=[0, 0, sx * 20], unlit=True))
    return out


def emoji(i):
    color, eye, mouth_kind, extra = FACES[i]
    parts = [part("Face", "Sphere", [0.62, 0.62, 0.5], color, unlit=True), *eyes(eye), *mouth(mouth_kind)]
    if extra == "steam":
        parts += [part(f"Steam{s}", "Sphere", [0.14, 0.1, 0.1], "#ECEFF1", [sx * 0.36, 0.3, 0], unlit=True)
                  for s, sx in (("L", 1), ("R", -1))]
    if extra == "tear":
        parts.append(part("Tear", "Sphere", [0.07, 0.11, 0.05], "#4FC3F7", [0.13, -0.04, 0.31], unlit=True))
    if extra == "blush":
        parts += [part(f"Blush{s}", "Sphere", [0.09, 0.05, 0.03], "#F48FB1", [sx * 0.19, -0.04, 0.29], unlit=True)
                  for s, sx in (("L", 1), ("R", -1))]
    if extra == "hearts":
        parts += [heart(f"Heart{n}", 0.16, "#E91E63", [x, y, 0]) for n, (x, y) in enumerate([(0.42, 0.25), (-0.44, 0.1),
                                                                                            (0.3, -0.35)])]
    # Each pops up for a moment over the couple, its face turned to the camera behind them; the
    # next change of mood shows its own.
    return obj(f"Emoji{i}", active=False, position=[0, 2.35, 0.2], rotation=[0, 180, 0],
               components=[comp("ClipPlayer", clips=["Pulse"]), comp("DisableMeAfter", lifeTime=1.4)],
               children=[obj("Icon", scale=[0.85, 0.85, 0.85], children=parts)])


def effects():
    return [
        obj("KissHearts", active=False, position=[0, 2.2, END["z"]], children=[
            particle_burst("Burst", [0, 0, 0], count=30, speed=1.6, gravity=0.6, lifetime=2.0, size=0.16,
                           colors=["#E91E63", "#F48FB1", "#FF80AB"], loop=True, active=True),
            *[heart(f"Heart{n}", 0.32, c, [x, y, 0], clip="Pulse")
              for n, (x, y, c) in enumerate([(-0.9, 0.5, "#E91E63"), (0.0, 0.9, "#FF4081"), (0.9, 0.5, "#F06292")])]]),
        particle_burst("WinParticle", [0, 3.0, END["z"]], count=80, speed=4.5, lifetime=2.2, size=0.14,
                       colors=["#FFD54F", "#FF80AB", "#80DEEA", "#B388FF", "#FFFFFF"], loop=True),
        obj("Fireworks", active=False, position=[0, 0, END["z"] + 5], children=[
            particle_burst(f"Rocket{n}", [x, y, 0], count=60, speed=5.0, lifetime=1.3, gravity=-1.0, size=0.2,
                           colors=cs, loop=True, active=True)
            for n, (x, y, cs) in enumerate([(-4.0, 7.0, ["#FF5252", "#FFD740"]), (0.0, 8.5, ["#E040FB", "#FFFFFF"]),
                                            (4.0, 7.0, ["#40C4FF", "#69F0AE"])])]),
        dress_vfx([0, 1.0, 0], ["#FF80AB", "#FFFFFF", "#FFD54F"]),
        magnet_vfx(2.6, color="#F48FB1"),
    ]


def couple():
    start = START_STATE  # where the run's start value puts them too
    t = start / (STATES - 1)
    x, z, yaw = lerp(WORST["x"], BEST["x"], t), lerp(WORST["z"], BEST["z"], t), lerp(WORST["yaw"], BEST["yaw"], t)
    male, female = man(), woman()
    male["position"], male["rotation"] = [-x, 0, z], [0, -yaw, 0]
    female["position"], female["rotation"] = [x, 0, z], [0, yaw, 0]
    return obj("Couple", children=[
        male, female, *state_markers(),
        marker("MaleEnd", -END["x"], END["z"], 90), marker("FemaleEnd", END["x"], END["z"], -90),
        marker("MaleKiss", -KISS["x"], KISS["z"], 90), marker("FemaleKiss", KISS["x"], KISS["z"], -90),
        *[emoji(i) for i in range(STATES)]])


def interaction(start_value):
    return comp(
        "ProposeInteraction", startValue=start_value,
        statePositions=[{"male": ref(f"{COUPLE}/State{i}_Male"), "female": ref(f"{COUPLE}/State{i}_Female")}
                        for i in range(STATES)],
        emojis=refs([f"{COUPLE}/Emoji{i}" for i in range(STATES)]),
        male=ref(COUPLE + "/Male"), female=ref(COUPLE + "/Female"),
        fireworks=ref(CHARACTER + "/Fireworks"), kissHearts=ref(CHARACTER + "/KissHearts"),
        WinParticle=ref(CHARACTER + "/WinParticle"),
        maleEndPosition=ref(COUPLE + "/MaleEnd"), femaleEndPosition=ref(COUPLE + "/FemaleEnd"),
        maleKissPos=ref(COUPLE + "/MaleKiss"), femaleKissPos=ref(COUPLE + "/FemaleKiss"))


def build():
    animator = ref(CHARACTER + "/Cupid", "Animator")
    character = obj("Character", id=CHARACTER, tag="Player", components=[
        *runner_parts(CHARACTER, animator, happy_end=0.6, speeds=(5, 5, 5), capsule=(0.6, 0.4, 1.2),
                      swirl=CHARACTER + "/Cupid", dress_vfx=CHARACTER + "/DressTransVFX",
                      magnet=CHARACTER + "/MagnetVFX"),
        interaction(START_VALUE),
    ], children=[
        cupid(),
        couple(),
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        *effects(),
    ])
    return steered_player(character)
