// The full-screen fader: alpha over game time and what it draws.

#include "game/core/Fading.h"

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Overlay.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <variant>

namespace game::test {
namespace {

/// Draws a quad at depth 0 every overlay pass, standing in for the rest of the interface.
class OtherOverlay : public engine::Component {
    MS_COMPONENT(OtherOverlay)
  public:
    // Depth 0 gives the test a quad that the fader's must come after, so the order of the items
    // can be checked.
    void OnGUI() override {
        engine::Overlay::DrawTexture(engine::Rect(0, 0, 10, 10), "hud", engine::Color::White(), 0);
    }
};

class FadingTest : public GameTest {
  protected:
    void SetUp() override {
        AddScene(1, "Faded", [](engine::Scene& s) {
            s.CreateObject("Hud")->AddComponent<OtherOverlay>();
            s.CreateObject("Fader")->AddComponent<Fading>();
        });
        Open(1);
        fader = Fading::Instance();
        ASSERT_NE(fader, nullptr);
    }
    /// Steps `frames` frames and returns the last frame's overlay items.
    std::vector<engine::UiDrawItem> Run(int frames) {
        std::vector<engine::UiDrawItem> items;
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            // Overwritten on each pass, so the result holds one frame's items and not those of the
            // whole run; zero frames give an empty list.
            items = engine::Overlay::TakeItems();
        }
        return items;
    }
    Fading* fader = nullptr;
};

TEST_F(FadingTest, ASceneStartsBlackAndIsClearAfterOneAndAQuarterSeconds) {
    EXPECT_EQ(fader->alpha, 1.0f) << "black when the scene goes live";
    // Alpha falls by 0.8 a second, which is 1/75 a frame at 60 frames a second: 1 - 37/75 is about
    // 0.507.
    std::vector<engine::UiDrawItem> items = Run(37); // 37 passes: 0.6167 s
    EXPECT_NEAR(fader->alpha, 1.0f - 0.8f * 37.0f / 60.0f, 1e-4f);

    ASSERT_EQ(items.size(), 2u);
    const auto* top = std::get_if<engine::UiDrawQuad>(&items.back());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->texture, "")
        << "the fader (no texture: its plain colour) is drawn last, above the interface";
    EXPECT_EQ(top->rect, engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                                      static_cast<float>(engine::Screen::Height())));
    EXPECT_NEAR(top->color.a, fader->alpha, 1e-6f);
    EXPECT_EQ(top->color.r, 0.0f);

    // After 74 passes alpha is 1/75, still above zero. The next two passes go beyond the end at
    // pass 75, and the exact zero shows the clamp.
    Run(37); // 74 passes
    EXPECT_GT(fader->alpha, 0.0f);
    Run(2);
    EXPECT_EQ(fader->alpha, 0.0f) << "clamped at transparent after 1.25 s";
    EXPECT_EQ(Run(1).size(), 1u) << "a clear fader draws nothing";
}

TEST_F(FadingTest, BeginFadeTurnsItAroundAtItsOwnOrAGivenSpeed) {
    Run(80);
    ASSERT_EQ(fader->alpha, 0.0f);
    // Direction 1 darkens. Without a given speed the fader uses and returns its own 0.8, so 30
    // frames (0.5 s) bring alpha to 0.4.
    EXPECT_FLOAT_EQ(fader->BeginFade(1), 0.8f);
    Run(30);
    EXPECT_NEAR(fader->alpha, 0.4f, 1e-4f);
    // The given speed replaces the stored one: at 2 a second the remaining 0.4 is gone in 0.2 s,
    // or 12 frames.
    EXPECT_FLOAT_EQ(fader->BeginFade(-1, 2.0f), 2.0f);
    EXPECT_EQ(fader->fadeSpeed, 2.0f);
    Run(12);
    EXPECT_NEAR(fader->alpha, 0.0f, 1e-4f);
}

TEST_F(FadingTest, StoppedGameTimeHoldsTheFade) {
    Run(20);
    const float held = fader->alpha;
    // Frames go on at scale 0, yet alpha must not move at all, hence the exact comparison below.
    engine::Time::SetTimeScale(0.0f);
    Run(30);
    EXPECT_EQ(fader->alpha, held);
    engine::Time::SetTimeScale(1.0f);
    Run(1);
    EXPECT_LT(fader->alpha, held);
}

} // namespace
} // namespace game::test
