"""The in-level HUD: start panel, level number and cash, restart, distance bar and meter, the fail
panel with revive, the rating prompt, the finish needle, the four chosen-action panels, settings
the spin panel, the stat upgrades and the store."""

from gen._store_ui import shop_button, store, upgrade_rows, upgrades_manager
from scenegen import comp, instance, obj, ref, refs, template_ref
from scenegen.ui import (CIRCLE, CLEAR, at, bold, button, deco, image, label, node, pill, pill_button,
                         rect, rounded, stretch, text)

OUTPUT = "templates/hud_level.json"

PANEL = "#2B234599"   # the translucent dark of the small panels
CARD = "#2B2345F0"    # the cards of the full-screen panels
DIM = "#140C26B8"     # the backdrop behind a modal panel
TEAL, PINK, PURPLE, ORANGE = "#27C3A9", "#FF6FA3", "#7C5CFF", "#FF8A3D"
GOLD = "#FFC93C"

UI = "UIController"


def hud_button(name, method, *a, **kw):
    return button(name, *a[:1], "hud", UI, method, *a[1:], **kw)


def square_icon_button(name, rt, method, sprite, *, id=None, active=None):
    return button(name, rt, "hud", UI, method, id=id, active=active, children=[
        *rounded(PANEL, 48.4),
        node("Icon", stretch((-44.0, -44.0)), deco("#FFFFFF", sprite=sprite, preserve_aspect=True))])


def hand(name, rt, *, id=None, active=None):
    """The pulsing finger that shows where to touch."""
    return node(name, rt, deco("#FFFFFFF0", sprite=CIRCLE), comp("ClipPlayer", clips=["Pulse"], playAutomatically=True),
                id=id, active=active, children=[
                    node("Finger", at((0.5, 1), (0.5, 0), (40, 70), (0, -24)), deco("#FFFFFFF0", sprite="hud_rounded"))])


def round_button(name, rt, method, color, *, id=None, children=()):
    return hud_button(name, method, rt, id=id, children=[
        node("Disc", stretch(), deco(color, sprite=CIRCLE)), *children])


def start_panel():
    return node("InitInstPanel", stretch(), image(CLEAR), comp("UiPointerDown", onPointerDown=[
        {"target": ref("hud"), "component": UI, "method": "ActivateSteerInputManager"}]), id="startPanel", children=[
        label("Hint", bold("HOLD & DRAG TO PLAY"), 60, at((0.5, 0), (0.5, 0.5), (960, 110), (0, 270))),
        node("SwipeTrack", at((0.5, 0), (0.5, 0.5), (600, 18), (0, 150)), children=pill("#FFFFFF80", 18)),
        hand("HandIcon", at((0.5, 0), (0.5, 0.5), (96, 96), (0, 140))),
        square_icon_button("SettingsBtn", at((1, 1), (1, 1), (110, 110), (-40, -160)), "OnSettingsPressed",
                           "hud_gear", id="settingsBtn"),
        round_button("SpinBtn", at((1, 0.5), (1, 0.5), (190, 190), (-36, 120)), "OnSpinPressed", PURPLE,
                     id="spinBtn", children=[label("Label", bold("SPIN"), 50, stretch((-16, -16)))]),
        node("MetaDirectivePanel", stretch(), deco("#140C2680"), id="metaPanel", active=False, children=[
            label("Message", bold("Build your dream house!"), 58, at((0, 0.5), (0, 0.5), (700, 200), (260, -120)),
                  color=GOLD, align="MiddleLeft")]),
        round_button("HouseBtn", at((0, 0.5), (0, 0.5), (190, 190), (36, 120)), "OnHousePressed", TEAL,
                     id="houseBtn", children=[
                         node("Icon", stretch((-76.0, -76.0)), deco("#FFFFFF", sprite="hud_house", preserve_aspect=True)),
                         label("Caption", bold("HOME"), 40, at((0.5, 0), (0.5, 1), (240, 60), (0, -6)))]),
        hand("MetaDirectiveAnimatedHand", at((0, 0.5), (0.5, 0.5), (96, 96), (170, -30)), id="metaHand", active=False),
        upgrade_rows(), shop_button(),
    ])


def top_bar():
    """Level number, title and cash along the top: they stay on screen for the whole run."""
    return [
        node("LevelNo", at((0, 1), (0, 1), (330, 90), (40, -44)), children=[
            *pill(PANEL, 90), label("Text", "Level 1", 52, id="levelNo")]),
        node("LevelTitle", at((0.5, 1), (0.5, 1), (320, 90), (0, -44)), children=[
            *pill(PANEL, 90), label("Text", "Level", 40, stretch((-40, -8)), id="levelTitle")]),
        node("Cashpanel", at((1, 1), (1, 1), (330, 90), (-40, -44)), id="cashPanel", children=[
            *pill(PANEL, 90),
            node("Coin", at((0, 0.5), (0, 0.5), (70, 70), (10, 0)), deco(GOLD, sprite=CIRCLE), children=[
                label("Mark", bold("$"), 44, color="#8A5A00")]),
            label("CashValue", "0", 56, stretch((-130, 0), (20, 0)), align="MiddleRight", id="cashValue")]),
        square_icon_button("RestartBtn", at((0, 1), (0, 1), (110, 110), (40, -160)), "Restart", "hud_restart",
                           id="restartBtn", active=False),
    ]


def bar(name, id, rt, fill_id, value, height, fill_color, fill_inset, children=(), **fill_kw):
    """A slider drawn as a pill with an inset fill image."""
    return node(name, rt, deco(CLEAR), comp("Slider", minValue=0, maxValue=1, value=value, fillImage=ref(fill_id)),
                id=id, children=[
                    *pill(PANEL, height),
                    node("Fill", stretch(fill_inset), deco(fill_color, fill="Horizontal", **fill_kw), id=fill_id),
                    *children])


def progress():
    return [
        node("LevelProgressPanel", at((0.5, 1), (0.5, 1), (640, 44), (0, -190)), id="distancePanel", active=False,
             children=[
                 bar("Bar", "distanceBar", stretch(), "distanceFill", 0, 44, "#FFFFFF", (-36, -16),
                     fill_amount=0, fill_origin=0),
                 node("Flag", at((1, 0.5), (0, 0.5), (52, 52), (12, 0)), deco("#FFFFFF", sprite="checker"))]),
        node("playerProgressPanel", at((0.5, 1), (0.5, 1), (760, 120), (0, -260)),
             comp("ProgressSliderController", ProgressSlider=ref("meterBar", "Slider"), FillImg=ref("meterFill", "Image"),
                  FillTitleTxt=ref("meterTitle", "Text"), isSound=False), id="meterPanel", children=[
                 label("Title", bold("Happiness"), 42, rect((0, 1), (1, 1), (0.5, 1), (0, 52)), id="meterTitle"),
                 bar("Bar", "meterBar", rect((0, 0), (1, 0), (0.5, 0), (0, 56)), "meterFill", 0.5, 56, PINK, (-44, -16),
                     fill_amount=0.5)]),
    ]


def ad_tag():
    return node("AdTag", at((1, 1), (0.5, 0.5), (96, 52), (-30, -6)), children=[
        *pill("#FFB020", 52), label("Label", bold("AD"), 32, color="#3A2300")])


def modal(name, id, *children, components=(), backdrop=True):
    comps = [image(DIM, raycast=True)] if backdrop else []
    return node(name, stretch(), *comps, *components, id=id, active=False, children=list(children))


def card(rt, *children):
    return node("Card", rt, image(CLEAR), children=[*rounded(CARD, 96), *children])


def fail_panel():
    centre = lambda size, pos: at((0.5, 0.5), (0.5, 0.5), size, pos)  # noqa: E731
    return modal("FailPanel", "failPanel",
                 label("Title", bold("OH NO!"), 110, centre((960, 160), (0, 380)), color=PINK),
                 label("Subtitle", "Level failed", 56, centre((900, 90), (0, 260))),
                 node("NormalBtns", stretch(), id="normalBtns", children=[
                     pill_button("RestartButton", centre((560, 150), (0, -80)), TEAL, "TRY AGAIN", 60, "hud", UI, "Restart")]),
                 node("ReviveBtns", stretch(), id="reviveBtns", active=False, children=[
                     pill_button("ReviveButton", centre((560, 150), (0, -40)), PURPLE, "REVIVE", 60, "hud", UI,
                                 "RevivePressed", extra=[ad_tag()]),
                     pill_button("SkipButton", centre((420, 100), (0, -220)), "#FFFFFF26", "No thanks", 44, "hud", UI,
                                 "Restart")]))


def rate_panel():
    stars = [button(f"Star{n}", at((0.5, 0.5), (0.5, 0.5), (130, 130), (150 * (n - 3), -40)), "hud", UI,
                    "StarPressed", n, pressed_scale=0.9, look=image("#5A5470", sprite="hud_star"), children=[
                        node("Filled", stretch(), image(GOLD, sprite="hud_star"), id=f"star{n}", active=False)])
             for n in range(1, 6)]
    return modal("RateUsPanel", "ratePanel", card(
        at((0.5, 0.5), (0.5, 0.5), (880, 620)),
        label("Title", bold("Enjoying the game?"), 64, at((0.5, 1), (0.5, 1), (800, 110), (0, -50))),
        label("Subtitle", "Tap a star to rate us", 46, at((0.5, 1), (0.5, 1), (800, 80), (0, -160)), color="#D9D2F0"),
        node("Stars", stretch(), children=stars)))


def needle_panel():
    zones = [("2x", "#FF7A7A"), ("3x", "#FFB84D"), ("5x", "#4CD98A"), ("3x", "#FFB84D"), ("2x", "#FF7A7A")]
    zone_nodes = [node(f"Zone{i}", rect((0.2 * i, 0), (0.2 * (i + 1), 1), (0.5, 0.5), (-6, 0)), deco(color), children=[
        label("Label", bold(mult), 52, color="#2B2345")]) for i, (mult, color) in enumerate(zones)]
    markers = [node(f"N{i:02d}", rect(((2 * i + 1) / 30, 0), ((2 * i + 1) / 30, 1), (0.5, 0.5), (18, 40)),
                    deco("#FFFFFF"), active=False if i else None, children=[
                        node("Core", stretch((-8, -8)), deco("#2B2345"))]) for i in range(15)]
    mid = lambda: at((0.5, 0.5), (0.5, 0.5), (860, 120), (0, 40))  # noqa: E731
    return modal("XFinishSliderPanel", "needlePanel", card(
        at((0.5, 0), (0.5, 0.5), (960, 560), (0, 360)),
        label("Title", bold("STOP ON 5X!"), 66, at((0.5, 1), (0.5, 1), (900, 100), (0, -30)), color=GOLD),
        node("Zones", mid(), children=zone_nodes),
        node("Needle", mid(), comp("Animator", controller="hud_FinishNeedle"), comp("SetNeedleX"), id="needle",
             children=[node("Markers", stretch(), children=markers)]),
        pill_button("StopButton", at((0.5, 0), (0.5, 0), (460, 130), (0, 40)), PINK, "STOP", 64, "hud", UI,
                    "On4XFinishNeedleStop")), backdrop=False)


# panel object, id, title, method suffix, the four actions
CHOOSE_PANELS = [
    ("ChooseActionPanel", "chooseBoy", "What now?", "", ["DANCE", "KISS", "KICK", "CUDDLE"]),
    ("ChooseActionPanelMom", "chooseMom", "What now?", "Mom", ["DANCE", "KISS", "KICK", "CUDDLE"]),
    ("ChooseActionPanelPropose", "choosePropose", "How do you answer?", "Propose", ["DANCE", "KISS", "PROPOSE", "CUDDLE"]),
    ("ChooseActionPanelSandwich", "chooseSandwich", "Serve it!", "Sandwich", ["SMILE", "CRY", "LAUGH", "CHEER"]),
]


def choose_panel(name, id, title, suffix, actions):
    """Four actions; the first is free, the others are offered for a rewarded ad."""
    colors = [TEAL, PINK, PURPLE, ORANGE]
    buttons = [pill_button(f"Action{i}", at((0.5, 0.5), (0.5, 0.5), (400, 150), (215 * (1 if i % 2 else -1), 90 if i < 2 else -90)),
                           colors[i], caption, 54, "hud", UI, "ChooseActionPressed" + suffix, i,
                           extra=[ad_tag()] if i else ())
               for i, caption in enumerate(actions)]
    return modal(name, id, card(
        at((0.5, 0), (0.5, 0.5), (960, 600), (0, 340)),
        label("Title", bold(title), 62, at((0.5, 1), (0.5, 1), (900, 100), (0, -36))),
        node("Buttons", at((0.5, 0.5), (0.5, 0.5), (900, 400), (0, -30)), children=buttons)), backdrop=False)


def toggle_row(name, caption, y, method, on_id, off_id):
    states = [node(state, stretch(), id=sid, active=None if state == "On" else False, children=[
        *pill(color, 110), label("Label", bold(state.upper()), 46)])
        for state, sid, color in (("On", on_id, TEAL), ("Off", off_id, "#8A8499"))]
    return node(name, at((0.5, 0.5), (0.5, 0.5), (760, 130), (0, y)), children=[
        label("Caption", bold(caption), 54, at((0, 0.5), (0, 0.5), (420, 110)), align="MiddleLeft"),
        button("Toggle", at((1, 0.5), (1, 0.5), (220, 110)), "settingsPanel", "SettingsController", method,
               children=states)])


def settings_panel():
    return modal("SettingsPanel", "settingsPanel", card(
        at((0.5, 0.5), (0.5, 0.5), (880, 960)),
        label("Title", bold("SETTINGS"), 70, at((0.5, 1), (0.5, 1), (800, 110), (0, -40))),
        toggle_row("Sound", "Sound", 200, "ToggleSound", "soundOn", "soundOff"),
        toggle_row("Vibration", "Vibration", 40, "ToggleVibration", "vibrationOn", "vibrationOff"),
        pill_button("RateUs", at((0.5, 0), (0.5, 0), (520, 100), (0, 320)), GOLD, "Rate us", 46,
                    "rateUsCaller", "RateUsCaller", "Open"),
        pill_button("PrivacyPolicy", at((0.5, 0), (0.5, 0), (520, 90), (0, 200)), "#FFFFFF26", "Privacy Policy", 42,
                    "settingsPanel", "SettingsController", "OpenPrivacyPolicy"),
        pill_button("Close", at((0.5, 0), (0.5, 0), (360, 110), (0, 50)), PINK, "CLOSE", 50, "hud", UI,
                    "OnSettingsClosePressed")),
        components=[comp("SettingsController", policyLink="https://milestones-game.example/privacy",
                         SoundOnImg=ref("soundOn"), SoundOffImg=ref("soundOff"),
                         VibrationOnImg=ref("vibrationOn"), VibrationOffImg=ref("vibrationOff"))])


def rate_us_screen():
    """The rating screen the settings' "Rate us" opens (the HUD's own prompt opens by itself)."""
    stars = [button(f"Star{n}", at((0.5, 0.5), (0.5, 0.5), (130, 130), (150 * (n - 3), -20)), "rateUs",
                    "RateUsHandler", "FillImage", round(0.2 * n, 1), pressed_scale=0.9,
                    look=image("#5A5470", sprite="hud_star"), children=[
                        node("Filled", stretch(), image(GOLD, sprite="hud_star"), id=f"rateStar{n}", active=False)])
             for n in range(1, 6)]
    # The platform's own review dialog is the follow-up; this object only asks for it.
    thanks = node("Review", stretch(), comp("ReviewManger"), id="rateUsReview", active=False)
    screen = modal("RateUsScreen", "rateUs", card(
        at((0.5, 0.5), (0.5, 0.5), (880, 620)),
        label("Title", bold("Rate Milestones"), 64, at((0.5, 1), (0.5, 1), (800, 110), (0, -50))),
        label("Subtitle", "How many stars?", 46, at((0.5, 1), (0.5, 1), (800, 80), (0, -160)), color="#D9D2F0"),
        node("Stars", stretch(), children=stars),
        hand("Hand", at((0.5, 0.5), (0.5, 1), (90, 90), (300, -110)), id="rateUsHand")),
        components=[comp("RateUsHandler", Hand=ref("rateUsHand"), RatePannel=ref("rateUs"),
                         ReviewObject=ref("rateUsReview"), ToHideOnEnableObjects=refs(["settingsPanel"]),
                         AllStars=refs([f"rateStar{n}" for n in range(1, 6)]))])
    caller = node("RateUsCaller", stretch(), comp("RateUsCaller", RateUsPanel=ref("rateUs")), id="rateUsCaller",
                  active=False)
    return [screen, thanks, caller]


KEY_SLOTS, BOXES = 3, 6


def key_icon(name, rt, color):
    """A key drawn from a ring and a bit."""
    return node(name, rt, children=[
        node("Ring", at((0, 0.5), (0, 0.5), (54, 54), (0, 0)), deco(color, sprite=CIRCLE), children=[
            node("Hole", at((0.5, 0.5), (0.5, 0.5), (22, 22)), deco("#2B2345", sprite=CIRCLE))]),
        node("Shaft", at((0, 0.5), (0, 0.5), (62, 16), (48, 0)), deco(color)),
        node("Bit", at((0, 0.5), (0, 1), (14, 24), (92, 0)), deco(color))])


def key_chest():
    """The key chest: three key slots, a grid of boxes, the offer of new keys."""
    slots = [node(f"Slot{i}", at((0.5, 1), (0.5, 1), (150, 100), (170 * (i - 1), -170)), deco("#FFFFFF1A"),
                  id=f"keySlot{i}", children=[key_icon("Key", stretch((-20, -20)), GOLD)]) for i in range(KEY_SLOTS)]
    boxes = []
    for i in range(BOXES):
        col, row = i % 3, i // 3
        boxes.append(button(f"Box{i}", at((0.5, 0.5), (0.5, 0.5), (230, 200), (260 * (col - 1), 60 - 230 * row)),
                            "keyChest", "KeyManager", "Openbox", i, pressed_scale=0.92, id=f"box{i}", children=[
            node("Opened", stretch(), active=False, children=[
                *rounded("#FFF3C4", 40),
                label("Cash", bold("0"), 60, at((0.5, 0.5), (0.5, 0.5), (220, 90), (0, 10)), color="#3A2300",
                      id=f"boxCash{i}"),
                label("Caption", "cash", 34, at((0.5, 0), (0.5, 0), (220, 50), (0, 16)), color="#7A5A00")]),
            node("Closed", stretch(), children=[
                *rounded("#8B5A2B", 40),
                node("Lid", at((0.5, 1), (0.5, 1), (230, 70)), deco("#A86B34")),
                node("Band", at((0.5, 0.5), (0.5, 0.5), (40, 200)), deco(GOLD)),
                node("Lock", at((0.5, 0.5), (0.5, 0.5), (56, 56), (0, 20)), deco(GOLD, sprite=CIRCLE))])]))
    panel = modal("Panel", "keyPanel", card(
        at((0.5, 0.5), (0.5, 0.5), (940, 1140)),
        label("Title", bold("TREASURE CHEST"), 70, at((0.5, 1), (0.5, 1), (900, 110), (0, -40)), color=GOLD),
        *slots,
        label("Hint", "Each key opens a box", 42, at((0.5, 1), (0.5, 1), (900, 70), (0, -270)), color="#D9D2F0"),
        node("Boxes", at((0.5, 0.5), (0.5, 0.5), (900, 500), (0, -40)), children=boxes),
        pill_button("VideoButton", at((0.5, 0), (0.5, 0), (560, 130), (0, 170)), PURPLE, "3 MORE KEYS", 52,
                    "keyChest", "KeyManager", "AddKeysOnVideo", id="keyVideo", active=False, extra=[ad_tag()]),
        pill_button("CloseButton", at((0.5, 0), (0.5, 0), (360, 110), (0, 40)), PINK, "CLOSE", 50,
                    "keyChest", "KeyManager", "ClosePanel")))
    return node("KeyChest", stretch(), comp("KeyManager", Panel=ref("keyPanel"), VideoButton=ref("keyVideo"),
                                            AllBox=refs([f"box{i}" for i in range(BOXES)]),
                                            KeysBase=refs([f"keySlot{i}" for i in range(KEY_SLOTS)]),
                                            RewardedText=[ref(f"boxCash{i}", "Text") for i in range(BOXES)]),
                id="keyChest", children=[panel])


def spin_panel():
    """The fortune wheel (its own template); the HUD's spin button opens it."""
    return instance("hud_fortune_wheel", name="SpinPanel", id="spinPanel", active=False)


def ui_controller():
    r = ref
    return comp(UI, InitInstPanel=r("startPanel"), levelTitleTxt=r("levelTitle", "Text"),
                playerProgressPanel=r("meterPanel"), LevelProgressPanel=r("distancePanel"),
                levelProgressSlider=r("distanceBar", "Slider"), levelProgressFillImg=r("distanceFill", "Image"),
                levelNoTitleTxt=r("levelNo", "Text"), Cashpanel=r("cashPanel"), CashValue=r("cashValue", "Text"),
                CashPickIndicatorPrefab=template_ref("hud_cash_pick_indicator"), FailPanel=r("failPanel"),
                NormalBtns=r("normalBtns"), ReviveBtns=r("reviveBtns"), CompletePanel=r("completePanel"),
                RateUsPanel=r("ratePanel"), Stars=refs([f"star{n}" for n in range(1, 6)]),
                XFinishSliderPanel=r("needlePanel"), XChooseSlider=r("needle", "Animator"),
                **{p[0]: r(p[1]) for p in CHOOSE_PANELS},
                SettingsPanel=r("settingsPanel"), SpinPanel=r("spinPanel"), RestartBtn=r("restartBtn"),
                HouseBtn=r("houseBtn"), MetaDirectivePanel=r("metaPanel"), MetaDirectiveAnimatedHand=r("metaHand"),
                ShopPanel=r("shopPanel"))


def build():
    hud = obj("HUD", id="hud", components=[comp("Canvas", referenceResolution=[1080, 1920], sortOrder=10),
                                           ui_controller(), upgrades_manager()], children=[
        start_panel(), *top_bar(), *progress(), fail_panel(),
        instance("completion_panel", name="CompletePanel", id="completePanel", active=False),
        rate_panel(), needle_panel(), *[choose_panel(*p) for p in CHOOSE_PANELS], settings_panel(),
        *rate_us_screen(), key_chest()])
    return obj("LevelUI", components=[comp("SetSpinWheelReference", SpinWheelPanel=ref("spinPanel"))],
               children=[hud, spin_panel(), store()])
