"""The bride make-over player: the steering rig with the bride, who starts out in old sweats and
messy hair on the sad walk, and carries every dress, hair style, flower head band, necklace,
bouquet, perfume cloud, ring and the wings that the pickups and rewards can give (all off but the
start look), the tears of the unhappy ending, the change puff, the sparkling shower and the
magnet."""

from scenegen import Look, comp, obj, part, particle_burst, ref, refs
from scenegen.rides import ride_controllers
from scenegen.figures import BODY_SLIM, figure
from scenegen.rig import dress_vfx, magnet_vfx, runner_parts, steered_player

from gen import _bride_items as items

OUTPUT = "templates/bride_player.json"

VISUALS = "character/Visuals"
BRIDE = VISUALS + "/Bride"
BODY = BRIDE + "/Body"
HEAD = BRIDE + "/Head"
HAND_R = BRIDE + "/ArmR/HandR"
HAND_L = BRIDE + "/ArmL/HandL"
START = {"Dress": "Sweats", "Hair": "Messy"}  # the bad looks she starts in


def name(kind, positive, key):
    return f"{kind}_{'Good' if positive else 'Bad'}_{key}"


def worn(kind, build, **placement):
    out = []
    for positive in (True, False):
        for it in items.items(kind, positive):
            on = not positive and START.get(kind) == it.key
            out.append(obj(name(kind, positive, it.key), active=on, children=build(it.key, it.color), **placement))
    return out


def paths(kind, prefix, positive):
    return [f"{prefix}/{name(kind, positive, it.key)}" for it in items.items(kind, positive)]


def bride():
    tears = [particle_burst(f"Tears{side}", [sx * 0.1, 0.0, 0.2], count=10, speed=1.2, lifetime=0.8, gravity=-3.0,
                            size=0.06, colors=["#4FC3F7", "#B3E5FC"], loop=True)
             for side, sx in (("L", 1), ("R", -1))]
    wings = obj("Wings", active=False, position=[0, 0.1, -0.22],
                components=[comp("ClipPlayer", clips=["babyraise_Flap"])], children=[
                    part(f"Wing{side}", "Sphere", [0.55, 0.7, 0.08], items.WINGS_COLOR, [sx * 0.3, 0, 0],
                         rotation=[0, sx * 20, sx * 22]) for side, sx in (("L", 1), ("R", -1))])
    look = Look(shirt=items.SKIN, pants=items.SKIN, skin=items.SKIN, shoes="#FFFFFF", hair_style="none",
                body_size=BODY_SLIM,
                body_extra=worn("Dress", lambda k, c: items.dress(k)) +
                worn("Necklace", lambda k, c: items.necklace(k, c)) + [wings],
                head_extra=worn("Hair", lambda k, c: items.hair(k, c)) +
                worn("FlowerHeadBand", lambda k, c: items.head_band(k, c)) + tears +
                # The face layer of her animator switches between them.
                [part("Frown", "Box", [0.12, 0.025, 0.03], "#8E3B46", [0, -0.1, 0.21])],
                extra=worn("Perfume", lambda k, c: items.perfume_cloud(k, c)))
    fig = figure("Bride", look, animator="bride_Bride")
    for child in fig["children"]:
        if child["name"] == "Head":
            for c in child["children"]:
                if c["name"] == "Smile":
                    c["active"] = False
        if child["name"] == "ArmR":
            child["children"][0]["children"] = worn("Bouquet", lambda k, c: items.bouquet(k, c),
                                                    position=[0, -0.08, 0.14], scale=[1.3] * 3)
        if child["name"] == "ArmL":
            child["children"][0]["children"] = [
                obj(f"Ring_{it.key}", active=False, position=[0, 0.02, 0.06], scale=[1.5] * 3,
                    children=items.ring(it.key, it.color)) for it in items.RINGS]
    return fig


def effects():
    return [
        dress_vfx([0, 0.9, 0], ["#FFFFFF", "#F8BBD0", "#FFD54F"], count=40),
        obj("GoodShowerVFX", active=False, position=[0, 2.6, 0], components=[
            comp("ParticleBurst", count=60, speed=1.0, lifetime=1.2, gravity=-6.0, particleSize=0.1,
                 colors=["#80DEEA", "#E0F7FA", "#FFFFFF"]),
            comp("DisableMeAfter", lifeTime=1.3)]),
        magnet_vfx(2.2, inner=1.9),
    ]


def interaction():
    fields = {}
    for kind, prefix in (("Dress", BODY), ("Hair", HEAD), ("FlowerHeadBand", HEAD), ("Necklace", BODY),
                         ("Bouquet", HAND_R), ("Perfume", BRIDE)):
        array = items.ARRAYS[kind]
        fields[f"{array}_Good"] = refs(paths(kind, prefix, True))
        fields[f"{array}_Bad"] = refs(paths(kind, prefix, False))
    return comp("BrideMakeOverInteraction", DressTransVFX=ref(VISUALS + "/DressTransVFX"),
                GoodShowerVFX=ref(VISUALS + "/GoodShowerVFX"), AngelWings=refs([BODY + "/Wings"]),
                Rings=refs([f"{HAND_L}/Ring_{it.key}" for it in items.RINGS]), **fields)


def build():
    animator = ref(BRIDE, "Animator")
    character = obj("Character", id="character", tag="Player", components=[
        *runner_parts("character", animator, happy_end=0.6, speeds=(4.5, 5, 5.5), capsule=(0.9, 0.4, 1.8),
                      swirl=VISUALS, dress_vfx=VISUALS + "/DressTransVFX", magnet=VISUALS + "/MagnetVFX",
                      wings=[BODY + "/Wings"]),
        interaction(),
        *ride_controllers(VISUALS),
    ], children=[
        obj("CameraTarget", id="cameraTarget", components=[comp("CameraTarget")]),
        obj("Visuals", components=[comp("RotateAroundY")], children=[bride()] + effects()),
    ])
    return steered_player(character)
