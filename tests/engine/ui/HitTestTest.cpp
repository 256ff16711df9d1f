/*
 * Sends scripted touches and direct presses into a small scene of overlapping buttons and checks
 * which one gets the click. A test calls BuildBase, changes something, then uses Down, MoveTo and
 * Up or a whole Tap, and compares the clicks map, which counts by button name. Those helpers take
 * points from the top left, while Raycast, TouchPointOf and InputScript::Tap use touch
 * coordinates, whose y runs upwards. UiSystem::Press skips the pointer and gives a reason when it
 * refuses. The pointer-down tests lay one more panel over the same buttons.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPointerDown.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::HasSubstr;

namespace engine::test {
namespace {

// Base scene: Canvas > Panel (full screen, no graphic) > Lower (400 x 400 button at the centre),
// Upper (200 x 200 button at the centre, a later sibling, so on top).
class HitTest : public UiTest {
  public:
    // Must run before a test uses the pointers below, which are null until then. From the top
    // left, Lower covers x 340 to 740 and y 760 to 1160, Upper x 440 to 640 and y 860 to 1060. So
    // (540, 960) lies in both and (690, 960) in Lower alone.
    void BuildBase() {
        canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, FullScreen());
        lower = MakeButton("Lower", panel, Centred(400, 400));
        upper = MakeButton("Upper", panel, Centred(200, 200));
    }
    // Public because the case lambdas reach these through a HitTest reference.
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;
    Button* lower = nullptr;
    Button* upper = nullptr;
};

struct HitCase {
    const char* name;
    // Runs on the finished scene, just before the tap.
    std::function<void(HitTest&)> change;
    // Compared as a whole map: an empty one demands that nothing was clicked, and a click on the
    // wrong button fails too.
    std::map<std::string, int> expectedClicks;
    Vec2 tapAt = {540, 960};
};

class HitTable : public HitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, TapClicksTheTopmostHandler) {
    BuildBase();
    GetParam().change(*this);
    Tap(GetParam().tapAt);
    EXPECT_EQ(clicks, GetParam().expectedClicks);
}

using H = HitTest;
// The cases separate blocking from clicking. A button that is not interactable, or disabled with
// its image still there, stops the touch, so Lower gets nothing. An inactive one is passed over
// and Lower gets the click. With the image's raycastTarget off, the Button itself still catches
// the touch.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HitTable,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](H&) {}, {{"Upper", 1}}},
        HitCase{"OutsideTheUpperInsideTheLower", [](H&) {}, {{"Lower", 1}}, {540 + 150, 960}},
        HitCase{"OutsideEverything", [](H&) {}, {}, {100, 100}},
        HitCase{"SiblingOrderDecides", [](H& t) { t.upper->GetObject().SetSiblingIndex(0); }, {{"Lower", 1}}},
        HitCase{"NonInteractableSwallowsTheTouch", [](H& t) { t.upper->interactable = false; }, {}},
        HitCase{"DisabledButtonStillBlocksWithItsImage", [](H& t) { t.upper->SetEnabled(false); }, {}},
        HitCase{"InactiveButtonLetsTheTouchThrough",
                [](H& t) { t.upper->GetObject().SetActive(false); },
                {{"Lower", 1}}},
        HitCase{"ButtonWithoutRaycastImageStillCatches",
                [](H& t) { t.upper->GetComponent<Image>()->raycastTarget = false; },
                {{"Upper", 1}}},
        HitCase{"InactiveParent", [](H& t) { t.panel->SetActive(false); }, {}},
        HitCase{"DisabledCanvas", [](H& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); }, {}},
        HitCase{"BlockingPanelOnTop", [](H& t) { t.MakeImage("Blocker", t.canvas, FullScreen()); }, {}},
        HitCase{"PanelImageWithoutRaycastTargetDoesNotBlock",
                [](H& t) { t.MakeImage("Shade", t.canvas, FullScreen())->raycastTarget = false; },
                {{"Upper", 1}}},
        HitCase{"PanelUnderACanvasGroupThatLetsTouchesThrough",
                [](H& t) {
                    // The same image blocks in BlockingPanelOnTop; here the group on its own
                    // object lets the touch through to Upper.
                    auto* img = t.MakeImage("Shade", t.canvas, FullScreen());
                    img->GetObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
                },
                {{"Upper", 1}}},
        HitCase{"CanvasGroupNotInteractable",
                [](H& t) { t.panel->AddComponent<CanvasGroup>()->interactable = false; },
                {}},
        HitCase{"CaptionTextOverTheButtonDoesNotSteal",
                [](H& t) {
                    // The caption spans x 240 to 840 and y 910 to 1010, so it covers the tapped
                    // point, but a text without a button does not catch the touch.
                    auto* caption = t.MakeRect("Caption", t.canvas, Centred(600, 100))->AddComponent<Text>();
                    caption->text = "Tap to play";
                },
                {{"Upper", 1}}},
        HitCase{"HigherSortOrderCanvasWins",
                [](H& t) { t.MakeButton("Other", t.MakeCanvas("Top", 5), Centred(100, 100)); },
                {{"Other", 1}}},
        HitCase{"LowerSortOrderCanvasLoses",
                [](H& t) { t.MakeButton("Other", t.MakeCanvas("Below", -5), Centred(100, 100)); },
                {{"Upper", 1}}},
        HitCase{"EarlierCanvasWithHigherSortOrderWins",
                [](H& t) {
                    // The other canvas is created later and would win a tie; 10 against 3 shows
                    // that sortOrder counts before scene order.
                    t.canvas->GetComponent<Canvas>()->sortOrder = 10;
                    t.MakeButton("Other", t.MakeCanvas("Later", 3), Centred(100, 100));
                },
                {{"Upper", 1}}},
        HitCase{"OverlayCanvasIsAboveAnySortOrder",
                [](H& t) {
                    // -100 would lose to 100 between ordinary canvases; the overlay flag is
                    // compared first.
                    t.canvas->GetComponent<Canvas>()->sortOrder = 100;
                    t.MakeButton("Offline", t.MakeCanvas("OfflinePanel", -100, true), Centred(100, 100));
                },
                {{"Offline", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The raycast reports the graphic that was hit, here Icon, and the click goes to the button above
// it in the hierarchy.
TEST_F(HitTest, ChildGraphicOfAButtonClicksTheButton) {
    BuildBase();
    auto* icon = MakeImage("Icon", &upper->GetObject(), Centred(50, 50));
    Tap(kCentre);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Upper", 1}}));
    EXPECT_EQ(UiSystem::Raycast(Screen::TopLeftToTouch(kCentre)), &icon->GetObject());
}

TEST_F(HitTest, ClickNeedsTheSameButtonUnderDownAndUp) {
    BuildBase();
    // x is 690: past Upper's right edge at 640, but inside Lower, which ends at 740.
    const Vec2 onLowerOnly{540 + 150, 960};
    Down(kCentre);
    MoveTo(onLowerOnly);
    Up(onLowerOnly);
    EXPECT_TRUE(clicks.empty()) << "down on Upper, up on Lower";

    // Only the two ends of the touch matter, so leaving the button in between does not cancel the
    // click.
    Down(kCentre);
    MoveTo({100, 100});
    MoveTo(kCentre);
    Up(kCentre);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Upper", 1}})) << "dragged off and back before lifting";
}

TEST_F(HitTest, CanceledTouchDoesNotClick) {
    BuildBase();
    Down(kCentre);
    // Ends the touch without a lift. The frames after it give a wrong click the chance to show up.
    InputScript::Cancel(0);
    rt.Step();
    rt.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, ButtonDeactivatedWhileHeldDoesNotClick) {
    BuildBase();
    Down(kCentre);
    // Changed between down and up, so the button must be checked again at the release and not just
    // when the touch begins.
    upper->interactable = false;
    Up(kCentre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, TouchIsStillReportedToGameInput) {
    BuildBase();
    // A scripted tap takes two frames, Began in the first and Ended in the second. The click
    // arrives with the second, while game input still sees the same touch: the UI does not consume
    // it.
    InputScript::TapTopLeft(0, kCentre);
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks["Upper"], 1);
}

TEST_F(HitTest, OnlyTheFirstTouchPresses) {
    BuildBase();
    Down({100, 100}, 0); // a steering finger held away from the buttons
    // Lands on Upper, but as the second finger. The UI follows the first one, which is still down
    // elsewhere.
    Down(kCentre, 1);
    Up(kCentre, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, PressedButtonIsTintedAndPoppedUntilReleased) {
    BuildBase();
    upper->pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    upper->pressedScale = 0.9f;
    Down(kCentre);
    EXPECT_TRUE(upper->IsPressed());
    auto quads = ItemsOf<UiDrawQuad>(&upper->GetObject());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The pop shrinks the rect about its centre: 200 * 0.9 = 180, and 540 - 90 = 450, 960 - 90 =
    // 870.
    EXPECT_TRUE(ApproxEqual(quads[0].rect, {450, 870, 180, 180}));

    MoveTo({100, 100});
    EXPECT_FALSE(upper->IsPressed()) << "the finger left the button";
    // The tint goes as soon as the finger leaves, although the touch goes on.
    EXPECT_EQ(ItemsOf<UiDrawQuad>(&upper->GetObject())[0].color, Color::White());

    MoveTo(kCentre);
    Up(kCentre);
    EXPECT_FALSE(upper->IsPressed());
    quads = ItemsOf<UiDrawQuad>(&upper->GetObject());
    EXPECT_EQ(quads[0].color, Color::White());
    EXPECT_TRUE(ApproxEqual(quads[0].rect, {440, 860, 200, 200}));
}

TEST_F(HitTest, NonInteractableButtonIsDrawnWithItsDisabledColour) {
    BuildBase();
    upper->interactable = false;
    // The colour is read from the draw list, so a frame has to run after the change.
    rt.Step();
    EXPECT_EQ(ItemsOf<UiDrawQuad>(&upper->GetObject())[0].color, upper->disabledColor);
}

// [SECTION] Press by code

struct PressCase {
    const char* name;
    // Runs after BuildBase and before the press, as in HitCase.
    std::function<void(HitTest&)> change;
    const char* reasonPart; // nullptr: the press clicks
};

class PressTable : public HitTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTable, PressClicksOnlyAClickableButton) {
    BuildBase();
    GetParam().change(*this);
    std::string why;
    // No frame runs between the press and the checks, so the listeners must have been called
    // before Press returns.
    const bool clicked = UiSystem::Press(*upper, &why);
    if (!GetParam().reasonPart) {
        EXPECT_TRUE(clicked) << why;
        EXPECT_EQ(clicks["Upper"], 1);
    } else {
        EXPECT_FALSE(clicked);
        EXPECT_THAT(why, HasSubstr(GetParam().reasonPart));
        // count, unlike the index operator, does not insert a zero entry for a missing name.
        EXPECT_EQ(clicks.count("Upper"), 0u);
    }
}

using P = HitTest;
// Each refusal has its own reason, and those for a canvas or a group name the object at fault, not
// the button. InactiveParent leaves Upper's own flag on, so the whole chain of parents is checked.
// In NotUnderACanvas the panel becomes a root object and takes Upper with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressTable,
    ::testing::Values(
        PressCase{"Clickable", [](P&) {}, nullptr},
        // Press does not look at what covers the button.
        PressCase{"CoveredStillClicks", [](P& t) { t.MakeImage("Blocker", t.canvas, FullScreen()); },
                  nullptr},
        PressCase{"InactiveParent", [](P& t) { t.panel->SetActive(false); }, "not active in the hierarchy"},
        PressCase{"ComponentDisabled", [](P& t) { t.upper->SetEnabled(false); }, "disabled"},
        PressCase{"NotInteractable", [](P& t) { t.upper->interactable = false; }, "not interactable"},
        PressCase{"CanvasDisabled", [](P& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); },
                  "Canvas on 'Canvas' is disabled"},
        PressCase{"GroupNotInteractable",
                  [](P& t) { t.panel->AddComponent<CanvasGroup>()->interactable = false; },
                  "CanvasGroup on 'Canvas/Panel'"},
        PressCase{"NotUnderACanvas", [](P& t) { t.panel->SetParent(nullptr); }, "not under a Canvas"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, PressByObjectNeedsAButton) {
    BuildBase();
    std::string why;
    EXPECT_TRUE(UiSystem::Press(upper->GetObject(), &why));
    // The panel has two buttons as children, but Press does not search below the object it is
    // given.
    EXPECT_FALSE(UiSystem::Press(*panel, &why));
    EXPECT_THAT(why, HasSubstr("'Canvas/Panel' has no Button"));
}

TEST_F(HitTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    BuildBase();
    Button* b = MakeButton("Thrower", canvas, Centred(10, 10));
    // Drops the listener that MakeButton added, so the count of 1 can only come from the one
    // registered after the throwing listener.
    b->onClick.RemoveAllListeners();
    b->AddOnClick([] { throw std::runtime_error("boom"); });
    b->AddOnClick([this] { ++clicks["Thrower"]; });
    ExpectErrorLine("boom");
    // Still true: a listener that throws does not turn the press into a refusal.
    EXPECT_TRUE(UiSystem::Press(*b));
    EXPECT_EQ(clicks["Thrower"], 1);
}

TEST_F(HitTest, TouchPointOfTapsTheObjectsCentre) {
    BuildBase();
    lower->GetComponent<RectTransform>()->anchoredPosition = {0, 500}; // now above Upper
    // anchoredPosition runs upwards, so the centre moves from y 960 to 960 + 500 = 1460 in touch
    // coordinates, which is 460 from the top. The new place is used without a frame in between.
    const Vec2 p = UiSystem::TouchPointOf(lower->GetObject());
    EXPECT_EQ(p, (Vec2{540, 1460}));
    InputScript::Tap(0, p.x, p.y);
    rt.Step();
    rt.Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Lower", 1}}));
}

// [SECTION] Pointer-down listeners

class PointerDownTest : public HitTest {
  public:
    // StartPanel comes after Panel under the canvas and so covers both buttons, while Settings is
    // its child and lies above it. Settings fills the top right corner, x 960 to 1080 and y 0 to
    // 120 from the top.
    void BuildStartPanel() {
        BuildBase();
        startPanel = MakeImage("StartPanel", canvas, FullScreen());
        startPanel->color = Color::Clear(); // invisible, still catches touches
        auto* pd = startPanel->GetObject().AddComponent<UiPointerDown>();
        pd->AddListener([this] { ++downs; });
        settings =
            MakeButton("Settings", &startPanel->GetObject(), {{1, 1}, {1, 1}, {1, 1}, {120, 120}, {0, 0}});
    }
    Image* startPanel = nullptr;
    Button* settings = nullptr;
    int downs = 0;
};

TEST_F(PointerDownTest, FiresOnTheBeganFrameAnywhereOnItsRect) {
    BuildStartPanel();
    Down(kCentre);
    EXPECT_EQ(downs, 1) << "fires when the touch goes down, not when it lifts";
    // Neither moving nor lifting may fire the listener again.
    MoveTo({200, 1500});
    Up({200, 1500});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(clicks.empty()) << "the panel covers the buttons below";
}

TEST_F(PointerDownTest, AButtonOnThePanelTakesTheTouchInstead) {
    BuildStartPanel();
    // The centre of Settings. The listener on its parent must stay silent, so a touch taken by a
    // button is not passed up.
    Tap({1080 - 60, 60});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Settings", 1}}));
}

TEST_F(PointerDownTest, NothingWhenInactiveOrOutside) {
    BuildStartPanel();
    startPanel->GetComponent<RectTransform>()->Stretch(0);
    startPanel->GetComponent<RectTransform>()->anchorMin = {0, 0.5f}; // top half only
    // Below the panel, which now ends at y 960 from the top. The second tap, at 300, would be
    // inside it, so there only the inactive state can stop the listener.
    Tap({540, 1500});
    EXPECT_EQ(downs, 0);
    startPanel->GetObject().SetActive(false);
    Tap({540, 300});
    EXPECT_EQ(downs, 0);
}

TEST_F(PointerDownTest, IsPointerOverRectFollowsTheFirstTouch) {
    BuildStartPanel();
    auto* rect = settings->GetComponent<RectTransform>();
    EXPECT_FALSE(UiSystem::IsPointerOverRect(*rect)) << "no touch";
    Down({1080 - 60, 60});
    EXPECT_TRUE(UiSystem::IsPointerOverRect(*rect));
    EXPECT_TRUE(UiSystem::IsPointerOverUi());
    MoveTo({540, 960});
    EXPECT_FALSE(UiSystem::IsPointerOverRect(*rect));
    EXPECT_TRUE(UiSystem::IsPointerOverUi()) << "still over the start panel";
    // All three lie under the finger, so each has to go before the answer turns false. Panel stays
    // active but has no graphic and does not count. No frame runs here: the query looks at the
    // scene as it is now.
    startPanel->GetObject().SetActive(false);
    upper->GetObject().SetActive(false);
    lower->GetObject().SetActive(false);
    EXPECT_FALSE(UiSystem::IsPointerOverUi());
}

} // namespace
} // namespace engine::test
