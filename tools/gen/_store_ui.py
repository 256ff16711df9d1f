"""The economy pieces of the level HUD: the three stat-upgrade rows and the shop button on the start
panel, and the skin and hair store with its stage (hud_level.py places them)."""

from scenegen import Look, comp, figure, obj, part, particle_burst, ref, refs
from scenegen.shapes import camera
from scenegen.ui import CIRCLE, CLEAR, at, bold, button, deco, image, label, node, pill, pill_button, rounded, stretch

PANEL = "#2B234599"
CARD = "#2B2345F0"
GOLD, TEAL, PINK, PURPLE, ORANGE = "#FFC93C", "#27C3A9", "#FF6FA3", "#7C5CFF", "#FF8A3D"
GREEN = "#4CD964"
UI = "UIController"
UPGRADES = "UpgradesManager"
STORE = "StoreHandler"

# [SECTION] Stat upgrades

# stat, colour, the badge letter
STATS = [("Charm", PINK, "C"), ("Health", TEAL, "H"), ("Speed", ORANGE, "S")]


def up_arrow(name, rt, color, *, id=None, active=None):
    """An arrow pointing up, stepped from bars (the UI draws no rotated shapes)."""
    steps = [node(f"Step{i}", at((0.5, 1), (0.5, 1), (16 + 16 * i, 12), (0, -12 * i)), deco(color))
             for i in range(4)]
    return node(name, rt, id=id, active=active, children=[
        *steps, node("Shaft", at((0.5, 0), (0.5, 0), (22, 40)), deco(color))])


def upgrade_row(i, stat, color, letter):
    key = stat.lower()
    return button(f"Upgrade{stat}", at((0.5, 0), (0.5, 0), (310, 250), (340 * (i - 1), 360)), "hud", UPGRADES,
                  f"Update{stat}", pressed_scale=0.92, id=f"upgrade{stat}", children=[
        *rounded(PANEL, 60),
        node("Badge", at((0, 1), (0, 1), (72, 72), (18, -18)), deco(color, sprite=CIRCLE), children=[
            label("Letter", bold(letter), 40)]),
        label("Name", bold(stat.upper()), 38, at((0.5, 1), (0.5, 1), (200, 60), (30, -24))),
        label("Level", "Lvl. 1", 48, at((0.5, 0.5), (0.5, 0.5), (280, 64), (-24, 6)), id=f"{key}Level"),
        up_arrow("UpdateIt", at((1, 0.5), (1, 0.5), (64, 88), (-20, 8)), GREEN, id=f"{key}Arrows"),
        label("UpdateDoneAnim", bold("+1"), 56, at((1, 0.5), (1, 0.5), (96, 88), (-6, 8)), color=GOLD,
              id=f"{key}Done", active=False),
        node("PriceTag_Cash", at((0.5, 0), (0.5, 0), (250, 70), (0, 18)), id=f"{key}Cash", children=[
            *pill(GOLD, 70),
            node("Coin", at((0, 0.5), (0, 0.5), (50, 50), (12, 0)), deco("#FFE58A", sprite=CIRCLE), children=[
                label("Mark", bold("$"), 34, color="#8A5A00")]),
            label("Price", bold("1000"), 40, stretch((-70, 0), (24, 0)), color="#3A2300")]),
        node("PriceTag_Ad", at((0.5, 0), (0.5, 0), (250, 70), (0, 18)), id=f"{key}Ad", active=False, children=[
            *pill("#FFB020", 70),
            label("Label", bold("FREE  AD"), 38, color="#3A2300")]),
    ])


def upgrade_rows():
    return node("Upgrades", stretch(), children=[upgrade_row(i, *s) for i, s in enumerate(STATS)])


def upgrades_manager():
    """Disabled in the scene: the HUD enables it on its first frame."""
    fields = {}
    for stat, _, _ in STATS:
        key = stat.lower()
        fields.update({f"updateLvlTxt_{stat}": ref(f"{key}Level", "Text"), f"PriceTag_{stat}_Cash": ref(f"{key}Cash"),
                       f"PriceTag_{stat}_Ad": ref(f"{key}Ad"), f"UpdateIt_{stat}": ref(f"{key}Arrows"),
                       f"UpdateDoneAnim_{stat}": ref(f"{key}Done")})
    return comp(UPGRADES, enabled=False, **fields)


# [SECTION] Shop button

def shop_button():
    return button("ShopBtn", at((0, 0.5), (0, 0.5), (190, 190), (36, -150)), "hud", UI, "OnShopPressed", id="shopBtn",
                  children=[
                      node("Disc", stretch(), deco(PINK, sprite=CIRCLE)),
                      node("Shirt", at((0.5, 0.5), (0.5, 0.5), (80, 70), (0, -6)), deco("#FFFFFF"), children=[
                          node("SleeveL", at((0, 1), (1, 1), (34, 36)), deco("#FFFFFF")),
                          node("SleeveR", at((1, 1), (0, 1), (34, 36)), deco("#FFFFFF")),
                          node("Neck", at((0.5, 1), (0.5, 1), (30, 16)), deco(PINK))]),
                      label("Caption", bold("SHOP"), 40, at((0.5, 0), (0.5, 1), (240, 60), (0, -6)))])


# [SECTION] Store: items

SKIN_TONE = "#F2C6A0"


def skirt(color):
    return [part("Skirt", "Cone", [0.8, 0.62, 0.8], color, [0, -0.22, 0])]


# name, look without hair, the swatch colours (top, bottom)
SKINS = [
    ("CASUAL", Look(shirt="#42A5F5", pants="#37474F", hair_style="none"), ("#42A5F5", "#37474F")),
    ("SPORTY", Look(shirt="#E53935", pants="#FAFAFA", sleeves="#FAFAFA", shoes="#E53935", hair_style="none",
                    body_extra=[part("Stripe", "Box", [0.47, 0.08, 0.33], "#FAFAFA", [0, 0.05, 0])]),
     ("#E53935", "#FAFAFA")),
    ("PARTY", Look(shirt="#EC407A", pants=SKIN_TONE, shoes="#EC407A", hair_style="none", body_extra=skirt("#F48FB1")),
     ("#EC407A", "#F48FB1")),
    ("SUIT", Look(shirt="#455A64", pants="#263238", shoes="#212121", hair_style="none", body_extra=[
        part("Collar", "Box", [0.16, 0.2, 0.05], "#FAFAFA", [0, 0.14, 0.15]),
        part("Tie", "Box", [0.07, 0.3, 0.05], "#C62828", [0, 0.06, 0.17])]), ("#455A64", "#263238")),
    ("HERO", Look(shirt="#43A047", pants="#1B5E20", shoes="#C62828", hair_style="none", body_extra=[
        part("Cape", "Box", [0.5, 0.75, 0.04], "#C62828", [0, -0.05, -0.18]),
        part("Belt", "Box", [0.48, 0.07, 0.34], GOLD, [0, -0.2, 0])]), ("#43A047", "#1B5E20")),
    ("OVERALLS", Look(shirt="#FFEB3B", pants="#1E88E5", shoes="#5D4037", hair_style="none", body_extra=[
        part("Bib", "Box", [0.3, 0.3, 0.06], "#1E88E5", [0, -0.08, 0.15])]), ("#FFEB3B", "#1E88E5")),
]


def hair_pieces(style, color):
    cap = part("Cap", "Sphere", [0.49, 0.42, 0.44], color, [0, 0.08, -0.06])
    if style == "short":
        return [cap]
    if style == "long":
        return [part("Cap", "Sphere", [0.5, 0.44, 0.46], color, [0, 0.08, -0.06]),
                part("Back", "Capsule", [0.44, 0.3, 0.2], color, [0, -0.2, -0.14])]
    if style == "ponytail":
        return [cap, part("Tie", "Sphere", [0.14, 0.14, 0.14], PINK, [0, 0.12, -0.26]),
                part("Tail", "Capsule", [0.16, 0.22, 0.16], color, [0, -0.06, -0.32])]
    if style == "afro":
        return [part("Cloud", "Sphere", [0.74, 0.64, 0.6], color, [0, 0.17, -0.12])]
    if style == "mohawk":
        return [part(f"Spike{i}", "Box", [0.08, 0.2 - 0.02 * abs(i - 1.5), 0.1], color, [0, 0.27, 0.12 - 0.12 * i])
                for i in range(4)]
    if style == "buns":
        return [cap, part("BunL", "Sphere", [0.2, 0.2, 0.2], color, [0.17, 0.24, -0.02]),
                part("BunR", "Sphere", [0.2, 0.2, 0.2], color, [-0.17, 0.24, -0.02])]
    raise ValueError(style)


# name, style, colour
HAIRS = [("SHORT", "short", "#5D4037"), ("LONG", "long", "#F9D55B"), ("PONYTAIL", "ponytail", "#D84315"),
         ("AFRO", "afro", "#212121"), ("MOHAWK", "mohawk", "#FF4FA3"), ("BUNS", "buns", "#7E57C2")]

UNLOCK_PRICE = 1000

# [SECTION] Store: the stage its camera shows

STAGE_Y = -80.0  # out of sight of every track, below the ground
HEAD = [0, 1.6, 0]


def stage():
    skins = [figure(f"Skin{i}", look, id=f"skinModel{i}", active=False) for i, (_, look, _) in enumerate(SKINS)]
    hairs = [obj(f"Hair{i}", id=f"hairModel{i}", active=False, position=HEAD, children=hair_pieces(style, color))
             for i, (_, style, color) in enumerate(HAIRS)]
    return obj("StoreStage", position=[0, STAGE_Y, 0], children=[
        camera("StoreCam", [0, 0.9, 8.6], [4.0, 180, 0], 36, depth=10, active=True),
        part("BackWall", "Box", [16, 12, 0.2], "#B39DDB", [0, 3, -2.5]),
        part("Floor", "Box", [16, 0.2, 30], "#9575CD", [0, -0.1, 10]),
        part("Podium", "Cylinder", [1.6, 0.16, 1.6], "#FFE082", [0, 0.0, 0]),
        part("PodiumRim", "Cylinder", [1.75, 0.1, 1.75], GOLD, [0, -0.05, 0]),
        *[part(f"Star{i}", "Sphere", [0.16, 0.16, 0.05], "#FFE9A8", [x, y, -2.35], unlit=True)
          for i, (x, y) in enumerate([(-1.5, 2.3), (1.3, 2.7), (-0.9, 3.0), (1.7, 1.7), (-1.8, 1.3)])],
        obj("Model", position=[0, 0.08, 0], rotation=[0, -25, 0], children=[*skins, *hairs]),
        {**particle_burst("Sparkle", [0, 1.2, 0.3], count=28, speed=2.6, lifetime=0.8, gravity=-1.5, size=0.08,
                          colors=[GOLD, "#FFFFFF", PINK]), "id": "storeSparkle"},
    ])


# [SECTION] Store: the canvas

def lock_icon():
    return node("Lock", stretch(), children=[
        *rounded("#140C26B8", 40),
        node("Shackle", at((0.5, 0.5), (0.5, 0.5), (56, 56), (0, 28)), deco(GOLD, sprite=CIRCLE), children=[
            node("Hole", at((0.5, 0.5), (0.5, 0.5), (30, 30)), deco("#3B2A6B", sprite=CIRCLE))]),
        node("Body", at((0.5, 0.5), (0.5, 0.5), (76, 58), (0, -6)), deco(GOLD), children=[
            node("Keyhole", at((0.5, 0.5), (0.5, 0.5), (12, 22)), deco("#3B2A6B"))])])


def selected_mark():
    edges = [("Top", at((0.5, 1), (0.5, 1), (260, 10))), ("Bottom", at((0.5, 0), (0.5, 0), (260, 10))),
             ("Left", at((0, 0.5), (0, 0.5), (10, 200))), ("Right", at((1, 0.5), (1, 0.5), (10, 200)))]
    return node("Selected", stretch(), active=False, children=[
        *[node(n, rt, deco(GOLD)) for n, rt in edges],
        node("Tick", at((1, 1), (0.5, 0.5), (54, 54), (-8, -8)), deco(GREEN, sprite=CIRCLE), children=[
            label("Mark", bold("OK"), 24)])])


def skin_swatch(top, bottom):
    return [node("Shirt", at((0.5, 0.5), (0.5, 0.5), (90, 70), (0, 34)), deco(top), children=[
                node("SleeveL", at((0, 1), (1, 1), (30, 34)), deco(top)),
                node("SleeveR", at((1, 1), (0, 1), (30, 34)), deco(top))]),
            node("Pants", at((0.5, 0.5), (0.5, 1), (80, 44), (0, -2)), deco(bottom))]


def hair_swatch(color):
    return [node("Head", at((0.5, 0.5), (0.5, 0.5), (86, 86), (0, 18)), deco(SKIN_TONE, sprite=CIRCLE)),
            node("HairTop", at((0.5, 0.5), (0.5, 0.5), (96, 56), (0, 50)), deco(color, sprite=CIRCLE))]


def item_button(kind, i, name, swatch):
    """Child 0 the look, child 1 the selection mark, child 2 the lock icon (the order the store reads)."""
    col, row = i % 3, i // 3
    method = "ShowSkins" if kind == "skin" else "ShowHairs"
    b = button(f"{kind.capitalize()}{i}", at((0.5, 1), (0.5, 1), (260, 200), (290 * (col - 1), -118 - 212 * row)),
               "shopPanel", STORE, method, i, pressed_scale=0.92, id=f"{kind}Button{i}", children=[
                   node("Look", stretch(), children=[
                       *rounded("#FFFFFF1F", 40), *swatch,
                       label("Name", bold(name), 30, at((0.5, 0), (0.5, 0), (250, 44), (0, 8)))]),
                   selected_mark(), lock_icon()])
    # Locked until the store finds the item unlocked (item 0 always is).
    next(c for c in b["components"] if c["type"] == "Button")["interactable"] = False
    return b


def page(name, id, title, kind, items, buy_method, price_id):
    return node(name, at((0.5, 0), (0.5, 0), (1000, 740), (0, 125)), id=id, children=[
        *rounded(CARD, 96),
        label("Title", bold(title), 54, at((0.5, 1), (0.5, 1), (900, 80), (0, -22)), color=GOLD),
        *[item_button(kind, i, *it) for i, it in enumerate(items)],
        unlock_button(buy_method, price_id)])


def unlock_button(method, price_id):
    return button("UnlockRandom", at((0.5, 0), (0.5, 0), (640, 130), (0, 40)), "shopPanel", STORE, method,
                  pressed_scale=0.94, children=[
                      *pill(PURPLE, 130),
                      label("Caption", bold("UNLOCK RANDOM"), 46, at((0, 0.5), (0, 0.5), (400, 110), (30, 0))),
                      node("Price", at((1, 0.5), (1, 0.5), (190, 90), (-24, 0)), children=[
                          *pill(GOLD, 90),
                          node("Coin", at((0, 0.5), (0, 0.5), (60, 60), (12, 0)), deco("#FFE58A", sprite=CIRCLE),
                               children=[label("Mark", bold("$"), 38, color="#8A5A00")]),
                          label("Value", bold(f"{UNLOCK_PRICE / 1000:.1f}k"), 42, stretch((-80, 0), (30, 0)),
                                color="#3A2300", id=price_id)])])


def store_canvas():
    skin_items = [(name, skin_swatch(*sw)) for name, _, sw in SKINS]
    hair_items = [(name, hair_swatch(color)) for name, _, color in HAIRS]
    tab = lambda name, x, caption, color, arg: pill_button(  # noqa: E731
        name, at((0.5, 1), (0.5, 1), (300, 110), (x, -250)), color, caption, 48, "shopPanel", STORE, "ShowObject", arg)
    return obj("StoreCanvas", components=[comp("Canvas", referenceResolution=[1080, 1920], sortOrder=30)], children=[
        label("Title", bold("STORE"), 96, at((0.5, 1), (0.5, 1), (700, 140), (0, -90)), color="#FFFFFF"),
        pill_button("BackBtn", at((0, 1), (0, 1), (180, 110), (40, -100)), "#2B2345B0", "BACK", 44, "hud", UI,
                    "OnShopClosePressed", id="shopBack"),
        node("Cash", at((1, 1), (1, 1), (300, 90), (-40, -110)), children=[
            *pill(PANEL, 90),
            node("Coin", at((0, 0.5), (0, 0.5), (70, 70), (10, 0)), deco(GOLD, sprite=CIRCLE), children=[
                label("Mark", bold("$"), 44, color="#8A5A00")]),
            label("Value", "0", 52, stretch((-120, 0), (20, 0)), align="MiddleRight", id="storeCash")]),
        tab("SkinsTab", -170, "SKINS", TEAL, 0), tab("HairTab", 170, "HAIR", ORANGE, 1),
        page("SkinsPage", "skinsPage", "OUTFITS", "skin", skin_items, "BuyRandomSkin", "skinPrice"),
        page("HairsPage", "hairsPage", "HAIRSTYLES", "hair", hair_items, "BuyRandomHair", "hairPrice"),
    ])


def store():
    """Inactive until the shop button opens it; its camera outranks the level's while it is open."""
    handler = comp(STORE,
                   Skins={"_3dObject": refs([f"skinModel{i}" for i in range(len(SKINS))]),
                          "_buttonsObject": refs([f"skinButton{i}" for i in range(len(SKINS))])},
                   Hairs={"_3dObject": refs([f"hairModel{i}" for i in range(len(HAIRS))]),
                          "_buttonsObject": refs([f"hairButton{i}" for i in range(len(HAIRS))])},
                   AllObjects=refs(["skinsPage", "hairsPage"]), ChangeEffect=ref("storeSparkle"),
                   UnlockPrice=UNLOCK_PRICE, UnlockPriceTexts=[ref("skinPrice", "Text"), ref("hairPrice", "Text")],
                   CashValue=ref("storeCash", "Text"))
    return obj("Store", id="shopPanel", active=False, components=[handler], children=[store_canvas(), stage()])
