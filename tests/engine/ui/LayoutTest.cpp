/*
 * Checks the pixel rects that RectTransforms work out from anchors, pivot, size and offset, and
 * the scale a canvas chooses for a screen. Tests build a canvas and rects, set the screen size or
 * a property, and call ComputeRect or ScaleFactor directly. No frame is run, so both must answer
 * from the current state. Anchors and offsets have y running upwards, while the resulting rects
 * are measured from the top left.
 */
#include "UiFixture.h"

#include <cmath>

namespace engine::test {
namespace {

// Expected rects (top-left origin) of one RectTransform directly under a canvas, on three
// screens: 1080 x 1920 (scale 1), 540 x 960 (scale 0.5) and the wider 1080 x 1600 (the default
// Expand rule: min(1, 1600 / 1920) = 5/6).
struct LayoutCase {
    const char* name;
    // In order: lower anchor, upper anchor, pivot, size, offset. The size is added to the span
    // between the anchors, so a negative one is an inset.
    RectSpec shape;
    Rect tall, small, wide;
};

class AnchoredLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AnchoredLayout, RectOnEachScreen) {
    const LayoutCase& c = GetParam();
    MakeCanvas();
    // This rt is the transform under test and hides the fixture's rt, which runs frames elsewhere.
    auto* rt = MakeRect("R", Active().Find("Canvas"), c.shape)->GetComponent<RectTransform>();
    struct Screenful {
        int w, h;
        Rect expected;
    };
    // The same transform is measured at all three sizes, so a rect kept from the previous screen
    // would fail.
    for (const Screenful& s :
         {Screenful{1080, 1920, c.tall}, Screenful{540, 960, c.small}, Screenful{1080, 1600, c.wide}}) {
        Screen::SetSize(s.w, s.h);
        const Rect r = rt->ComputeRect();
        EXPECT_TRUE(ApproxEqual(r, s.expected, 0.01f)) << s.w << "x" << s.h << ": got (" << r.x << ", " << r.y
                                                       << ", " << r.width << ", " << r.height << ")";
    }
}

constexpr float k56 = 5.0f / 6.0f;

// Anchors follow the real screen; only size and offset are scaled. The bottom bar is 1080 wide on
// the wide screen too, but its y is 1600 - (50 + 200) * 5/6, about 1391.7. The right edge case on
// the tall screen: the pivot sits at x 1080 - 10 = 1070, so the rect starts at 970; its centre is
// 40 above the middle, at 920, so the top is 870.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(LayoutCase{"CentredFixedSize",
                                 Centred(200, 100),
                                 {440, 910, 200, 100},
                                 {220, 455, 100, 50},
                                 {540 - 100 * k56, 800 - 50 * k56, 200 * k56, 100 * k56}},
                      LayoutCase{"TopLeftCornerWithOffset",
                                 {{0, 1}, {0, 1}, {0, 1}, {300, 120}, {20, -30}},
                                 {20, 30, 300, 120},
                                 {10, 15, 150, 60},
                                 {20 * k56, 30 * k56, 300 * k56, 120 * k56}},
                      LayoutCase{"StretchWithInset",
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}},
                                 {20, 30, 1040, 1860},
                                 {10, 15, 520, 930},
                                 {20 * k56, 30 * k56, 1080 - 40 * k56, 1600 - 60 * k56}},
                      LayoutCase{"BottomBarStretchedAcross",
                                 {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}},
                                 {0, 1670, 1080, 200},
                                 {0, 835, 540, 100},
                                 {0, 1600 - 250 * k56, 1080, 200 * k56}},
                      LayoutCase{"RightEdgePivotRight",
                                 {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-10, 40}},
                                 {970, 870, 100, 100},
                                 {485, 435, 50, 50},
                                 {1080 - 110 * k56, 800 - 90 * k56, 100 * k56, 100 * k56}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedRectFollowsItsParentOnEveryScreen) {
    SceneObject* panel = MakeRect("Panel", MakeCanvas(), Centred(600, 400));
    auto* corner =
        MakeRect("Corner", panel, {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}})->GetComponent<RectTransform>();
    // The panel covers x 240 to 840 and y 760 to 1160. Its top right corner holds the child's
    // pivot, so the child starts at 840 - 100 = 740.
    EXPECT_TRUE(ApproxEqual(corner->ComputeRect(), {740, 760, 100, 50}));
    Screen::SetSize(540, 960);
    EXPECT_TRUE(ApproxEqual(corner->ComputeRect(), {370, 380, 50, 25}));
    Screen::SetSize(1080, 1600);
    EXPECT_TRUE(ApproxEqual(corner->ComputeRect(),
                            {540 + 300 * k56 - 100 * k56, 800 - 200 * k56, 100 * k56, 50 * k56}, 0.01f));
}

TEST_F(UiTest, LocalScaleShrinksARectAndItsChildrenAboutThePivot) {
    SceneObject* panel = MakeRect("Panel", MakeCanvas(), Centred(600, 400));
    auto* corner =
        MakeRect("Corner", panel, {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}})->GetComponent<RectTransform>();
    panel->SetLocalScale({0.5f, 0.5f, 1});
    // Half of 600 x 400 about the centre (540, 960) starts at 390 and 860. The child is halved as
    // well and stays in the corner: 690 - 50 = 640.
    EXPECT_TRUE(ApproxEqual(panel->GetComponent<RectTransform>()->ComputeRect(), {390, 860, 300, 200}));
    EXPECT_TRUE(ApproxEqual(corner->ComputeRect(), {640, 860, 50, 25}));
}

TEST_F(UiTest, ObjectWithoutRectTransformFillsItsParent) {
    SceneObject* panel = MakeRect("Panel", MakeCanvas(), Centred(600, 400));
    // Has no rect of its own, so Child stretches over Panel's 600 x 400, not over the whole
    // canvas.
    SceneObject* plain = Active().CreateObject("Plain", panel);
    auto* child = MakeRect("Child", plain, FullScreen())->GetComponent<RectTransform>();
    EXPECT_TRUE(ApproxEqual(child->ComputeRect(), {240, 760, 600, 400}));
}

struct ScaleCase {
    const char* name;
    ScreenMatchMode mode;
    float match;
    float expected; // on 1080 x 1600 against 1080 x 1920
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// The width ratio is 1080 / 1080 = 1 and the height ratio 1600 / 1920 = 5/6. Expand takes the
// smaller and Shrink the larger; a match of 0 takes the width and 1 the height.
TEST_P(CanvasScale, OnTheWiderScreen) {
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    canvas->screenMatchMode = GetParam().mode;
    canvas->matchWidthOrHeight = GetParam().match;
    Screen::SetSize(1080, 1600);
    // Tight enough to tell the geometric middle, 0.9129, from the plain average, 0.9167.
    EXPECT_NEAR(canvas->ScaleFactor(), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScale,
    ::testing::Values(ScaleCase{"Expand", ScreenMatchMode::Expand, 0, k56},
                      ScaleCase{"Shrink", ScreenMatchMode::Shrink, 0, 1.0f},
                      ScaleCase{"MatchWidth", ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
                      ScaleCase{"MatchHeight", ScreenMatchMode::MatchWidthOrHeight, 1, k56},
                      // geometric middle: sqrt(1 * 5/6)
                      ScaleCase{"MatchHalfway", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.912871f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ExpandOnATallerPhoneKeepsTheWidthAndGrowsNothing) {
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    Screen::SetSize(1080, 2340);
    // The height ratio is 2340 / 1920, about 1.22, so the width ratio of 1 is the smaller one and
    // wins.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    auto* bar = MakeRect("Bar", &canvas->GetObject(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}})
                    ->GetComponent<RectTransform>();
    // The bar hangs from the real top edge and keeps its 100 pixels; the extra height goes to the
    // space below it.
    EXPECT_TRUE(ApproxEqual(bar->ComputeRect(), {0, 0, 1080, 100}));
}

} // namespace
} // namespace engine::test
