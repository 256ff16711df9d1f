/*
 * Runs frames of small UI scenes and checks the draw list each frame leaves behind: what is in it,
 * in which order, and with which rects, colours and texts. A test sets up canvases, overlay calls,
 * toasts or labels, advances the engine with rt.Step, then reads UiSystem::LastDrawList. Order is
 * compared through Describe, which turns the items into words. World labels sit in a list of their
 * own, which Describe does not cover.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Toast.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

/// The draw list as words: a canvas item by its object's name, an overlay or toast quad as
/// "quad:<texture>", any text as "text:<text>".
std::vector<std::string> Describe() {
    std::vector<std::string> out;
    for (const auto& item : UiSystem::LastDrawList().items) {
        if (auto* q = std::get_if<UiDrawQuad>(&item)) {
            // A quad that resolves to no object is named by its texture. The toast background has
            // an empty texture, so it reads as plain "quad:".
            auto* o = static_cast<SceneObject*>(HandleTable::Resolve(q->source));
            out.push_back(o ? o->name : "quad:" + q->texture);
        } else {
            out.push_back("text:" + std::get<UiDrawText>(item).text);
        }
    }
    return out;
}

/// Runs `draw` from its OnGUI hook, on every frame while `frames` > 0.
class GuiDrawer : public Component {
    MS_COMPONENT(GuiDrawer)
  public:
    std::function<void()> draw;
    // Goes down on each OnGUI call, even with no draw set. With 1, the first call draws and the
    // second finds 0 and does nothing.
    int frames = 1;
    void OnGUI() override {
        if (frames-- > 0 && draw) draw();
    }
};

// The two labels without a depth argument share the default and stay in call order. Depth 5 comes
// first and so lies underneath; -1000 comes last and so lies on top.
TEST_F(UiTest, OverlayLowerDepthDrawsLaterAndEqualDepthsKeepCallOrder) {
    auto* gui = Active().CreateObject("Gui")->AddComponent<GuiDrawer>();
    gui->draw = [] {
        Overlay::Label({0, 0, 100, 20}, "zero", 16);
        Overlay::DrawTexture({0, 0, 10, 10}, "top", Color::White(), -1000);
        Overlay::Label({0, 0, 100, 20}, "five", 16, Color::White(), TextAnchor::UpperLeft, 5);
        Overlay::Label({0, 0, 100, 20}, "zero again", 16);
    };
    rt.Step();
    EXPECT_THAT(Describe(), ElementsAre("text:five", "text:zero", "text:zero again", "quad:top"));
    EXPECT_EQ(Overlay::PendingCount(), 0u);
    rt.Step();
    EXPECT_THAT(Describe(), IsEmpty()) << "immediate drawing lasts one frame";
}

// Overlay rects are screen pixels. Canvas scaling for a 720 wide screen would shrink the 300 wide
// label to 200.
TEST_F(UiTest, OverlayItemsKeepTheirPixelsAndSize) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Overlay::ScreenWidth(), 720);
    EXPECT_EQ(Overlay::ScreenHeight(), 1280);
    auto* gui = Active().CreateObject("Gui")->AddComponent<GuiDrawer>();
    gui->draw = [] {
        Overlay::Label({10, 20, 300, 40}, "FPS 60", 18, Color{1, 1, 0, 1}, TextAnchor::UpperRight);
    };
    rt.Step();
    ASSERT_EQ(UiSystem::LastDrawList().items.size(), 1u);
    // std::get throws if the item is a quad, so a wrong kind of item fails the test too.
    const auto& t = std::get<UiDrawText>(UiSystem::LastDrawList().items[0]);
    EXPECT_EQ(t.rect, (Rect{10, 20, 300, 40}));
    EXPECT_EQ(t.fontSize, 18);
    EXPECT_EQ(t.alignment, TextAnchor::UpperRight);
    EXPECT_EQ(t.color, (Color{1, 1, 0, 1}));
}

TEST_F(UiTest, LayersDrawCanvasesBySortOrderThenOverlayThenOverlayCanvasesThenToast) {
    MakeImage("A", MakeCanvas("CanvasA", 2), Centred(10, 10));
    MakeImage("B", MakeCanvas("CanvasB", 0), Centred(10, 10));
    // The true makes this an overlay canvas, so its sortOrder of -10 does not put it below B.
    MakeImage("Offline", MakeCanvas("OfflineCanvas", -10, true), FullScreen());
    SceneObject* c = MakeCanvas("CanvasC", 2); // same sortOrder as A: scene order
    MakeImage("C1", c, FullScreen());
    // Holder has no graphic and leaves no entry, but its child C2 is drawn at Holder's place among
    // the siblings, before C3: the walk goes depth first.
    MakeImage("C2", MakeRect("Holder", c, FullScreen()), Centred(10, 10));
    MakeImage("C3", c, Centred(10, 10));
    auto* gui = Active().CreateObject("Gui")->AddComponent<GuiDrawer>();
    // Even -1000, which is topmost among overlay calls, stays below the overlay canvas and the
    // toast.
    gui->draw = [] { Overlay::DrawTexture({0, 0, 10, 10}, "debug", Color::White(), -1000); };
    Toast::Show("Saved");
    rt.Step();
    EXPECT_THAT(Describe(),
                ElementsAre("B", "A", "C1", "C2", "C3", "quad:debug", "Offline", "quad:", "text:Saved"));
}

TEST_F(UiTest, DisabledCanvasDrawsNothing) {
    SceneObject* canvas = MakeCanvas();
    MakeImage("A", canvas, Centred(10, 10));
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    rt.Step();
    EXPECT_THAT(Describe(), IsEmpty());
}

TEST_F(UiTest, ToastShowsAtTheBottomCentreForItsSecondsOfRealTime) {
    Time::SetTimeScale(0); // shown while the game is paused
    Toast::Show("No internet connection", 1.0f);
    rt.Step();
    // These references point into the last draw list, so everything about the toast is checked
    // before more frames run.
    const auto& items = UiSystem::LastDrawList().items;
    ASSERT_EQ(items.size(), 2u);
    const auto& pill = std::get<UiDrawQuad>(items[0]);
    const auto& text = std::get<UiDrawText>(items[1]);
    EXPECT_EQ(text.text, "No internet connection");
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_NEAR(pill.rect.Center().x, 540, 1e-3f);
    EXPECT_GT(pill.rect.y, 1920 * 0.75f) << "in the bottom quarter";
    EXPECT_LE(pill.rect.YMax(), 1920);
    EXPECT_TRUE(pill.rect.Contains(text.rect.Center()));

    // One frame has already run, so this makes 60. Scaled time stands still here, so a toast timed
    // by it would still be showing.
    rt.RunFrames(59); // 1 s in all
    EXPECT_THAT(Describe(), IsEmpty());
    // History keeps a toast after it has gone from the screen, with the duration that was asked
    // for.
    ASSERT_EQ(Toast::History().size(), 1u);
    EXPECT_EQ(Toast::History()[0].text, "No internet connection");
    EXPECT_EQ(Toast::History()[0].seconds, 1.0f);
}

// Both calls come before the first frame, so "first" is never drawn, yet the history holds both,
// oldest first.
TEST_F(UiTest, ANewToastReplacesTheShownOne) {
    Toast::Show("first");
    Toast::Show("second");
    rt.Step();
    EXPECT_THAT(Describe(), ElementsAre("quad:", "text:second"));
    ASSERT_EQ(Toast::History().size(), 2u);
    EXPECT_EQ(Toast::History()[0].text, "first");
    EXPECT_EQ(Toast::History()[1].text, "second");
}

TEST_F(UiTest, WorldLabelsOfActiveEnabledLabel3Ds) {
    SceneObject* o = Active().CreateObject("Marker");
    o->SetPosition({1, 2, 3});
    auto* label = o->AddComponent<Label3D>();
    label->text = "100 m";
    label->offset = {0, 1, 0};
    label->color = Color{1, 0, 0, 1};
    label->worldHeight = 0.8f;
    rt.Step();
    ASSERT_EQ(UiSystem::LastDrawList().worldLabels.size(), 1u);
    const UiWorldLabel& w = UiSystem::LastDrawList().worldLabels[0];
    // The offset is added to the object's position: y is 2 + 1 = 3.
    EXPECT_EQ(w.position, (Vec3{1, 3, 3}));
    EXPECT_EQ(w.text, "100 m");
    EXPECT_EQ(w.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(w.worldHeight, 0.8f);

    label->SetEnabled(false);
    rt.Step();
    EXPECT_THAT(UiSystem::LastDrawList().worldLabels, IsEmpty());
    // Enabled again first, so that the inactive object alone must hide the label in the next
    // check.
    label->SetEnabled(true);
    o->SetActive(false);
    rt.Step();
    EXPECT_THAT(UiSystem::LastDrawList().worldLabels, IsEmpty());
}

} // namespace
} // namespace engine::test
