/*
 * Checks sliders, image fills, native sizes, colour fades, group alpha and text by setting
 * component fields, stepping the runtime and comparing the draw list or computed rects with
 * worked-out values. Slider clamping and fill pass-through run as tables of cases; the other tests
 * build on small fixtures that prepare one widget. Expected rects have a top-left origin and
 * screen pixels, on a 1080 x 1920 screen unless the test resizes it. Fades are measured in frames,
 * 30 of them making half a second.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSizes.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

// [SECTION] Slider

struct SliderCase {
    // Becomes part of the generated test's name, so it must be unique in its table and hold no
    // spaces or punctuation.
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set;
    float expected, expectedNormalized;
};

class SliderClamp : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClamp, ValueIsClampedOnSet) {
    const SliderCase& c = GetParam();
    auto* s = Active().CreateObject("S")->AddComponent<Slider>();
    s->minValue = c.minValue;
    s->maxValue = c.maxValue;
    s->wholeNumbers = c.wholeNumbers;
    // The bounds and wholeNumbers are set first because SetValue applies them to the value it is
    // given.
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->Value(), c.expected);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), c.expectedNormalized);
}

// The normalized value is the distance from the minimum over the range: 15 in 10 to 20 gives 5 /
// 10 = 0.5. With whole numbers 3.6 becomes 4, hence 0.4. An empty range of 5 to 5 has no width to
// divide by, so its normalized value is expected to be 0.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(SliderCase{"AboveMax", 0, 1, false, 1.5f, 1, 1},
                                           SliderCase{"BelowMin", 0, 1, false, -2, 0, 0},
                                           SliderCase{"Inside", 10, 20, false, 15, 15, 0.5f},
                                           SliderCase{"WholeNumbersRound", 0, 10, true, 3.6f, 4, 0.4f},
                                           SliderCase{"WholeNumbersClampFirst", 0, 10, true, 10.4f, 10, 1},
                                           SliderCase{"EmptyRange", 5, 5, false, 7, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderTest : public UiTest {
  public:
    // The fill stretches over the 500 x 40 bar, and the slider sits on the bar and refers to it.
    // With maxValue at 10, a value of 2.5 is a quarter of the way.
    SliderTest() {
        SceneObject* bar = MakeRect("Bar", MakeCanvas(), Centred(500, 40));
        fill = MakeImage("Fill", bar, FullScreen());
        slider = bar->AddComponent<Slider>();
        slider->fillImage = fill;
        slider->maxValue = 10;
    }
    Image* fill = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, FillImageWithAFillMethodFollowsTheValue) {
    fill->fillMethod = FillMethod::Horizontal;
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    rt.Step();
    auto quads = ItemsOf<UiDrawQuad>(&fill->GetObject());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].fillAmount, 0.25f);
    EXPECT_EQ(quads[0].fill, FillMethod::Horizontal);
}

TEST_F(SliderTest, PlainFillImageGrowsFromTheLeft) {
    slider->SetValue(3);
    const Rect r = fill->GetComponent<RectTransform>()->ComputeRect();
    // The bar is centred on a 1080 wide screen, so its left edge is (1080 - 500) / 2 = 290. A
    // value of 3 out of 10 takes 150 of the 500 units, and the height stays 40. No Step is needed,
    // since the rect is computed on request.
    EXPECT_TRUE(ApproxEqual(r, {290, 940, 150, 40}));
}

TEST_F(SliderTest, NarrowedBoundsApplyToReadsAndTheNextFrame) {
    fill->fillMethod = FillMethod::Horizontal;
    slider->SetValue(8);
    // Writing the field runs no setter, so nothing is recomputed here. Reading clamps 8 to 5 at
    // once, while the fill is checked after a Step, where 5 out of 5 gives a full bar.
    slider->maxValue = 5;
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    rt.Step();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

TEST_F(SliderTest, OnValueChangedOnlyWhenTheValueChanges) {
    std::vector<float> seen;
    slider->onValueChanged = [&](float v) { seen.push_back(v); };
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(12); // clamped to 10
    slider->SetValue(15); // still 10
    slider->SetValueWithoutNotify(1);
    slider->SetNormalizedValue(0.5f);
    // The second 4 and the 15, which clamps to the 10 already held, report nothing. The silent
    // change to 1 is missing too, and half of 0 to 10 then reports 5.
    EXPECT_THAT(seen, ElementsAre(4, 10, 5));
}

// [SECTION] Image fills, native size, aspect

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float expectedAmount;
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, PassedThroughToTheDrawList) {
    const FillCase& c = GetParam();
    Image* img = MakeImage("Meter", MakeCanvas(), Centred(100, 100));
    img->sprite = "meter";
    img->fillMethod = c.method;
    // The raw amount goes into the field unclamped; the drawn one must lie in 0 to 1, so 1.7 is
    // expected as 1 and -0.5 as 0. The other fill settings must arrive unchanged.
    img->fillAmount = c.amount;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    rt.Step();
    auto quads = ItemsOf<UiDrawQuad>(&img->GetObject());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].fill, c.method);
    EXPECT_FLOAT_EQ(quads[0].fillAmount, c.expectedAmount);
    EXPECT_EQ(quads[0].fillOrigin, c.origin);
    EXPECT_EQ(quads[0].clockwise, c.clockwise);
    EXPECT_EQ(quads[0].texture, "meter");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"RadialFromTopCounterClockwise", FillMethod::Radial360, 0.3f, 2, false, 0.3f},
                      FillCase{"RadialFromBottomClockwise", FillMethod::Radial360, 0.75f, 0, true, 0.75f},
                      FillCase{"HorizontalFromRight", FillMethod::Horizontal, 0.6f, 1, true, 0.6f},
                      FillCase{"VerticalFromBottom", FillMethod::Vertical, 0.1f, 0, true, 0.1f},
                      FillCase{"AmountAboveOneClamped", FillMethod::Horizontal, 1.7f, 0, true, 1.0f},
                      FillCase{"AmountBelowZeroClamped", FillMethod::Radial360, -0.5f, 0, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class SpriteTest : public UiTest {
  public:
    SpriteTest() { SpriteSizes::Set("coin", {64, 32}); }
    // The size table is static, so it is emptied here to keep the coin entry from reaching later
    // tests.
    ~SpriteTest() override { SpriteSizes::Clear(); }
};

TEST_F(SpriteTest, SetNativeSizeUsesTheSpritesPixelSize) {
    Image* img = MakeImage("Coin", MakeCanvas(), FullScreen());
    img->sprite = "coin";
    ASSERT_TRUE(img->SetNativeSize());
    auto* rt = img->GetComponent<RectTransform>();
    EXPECT_EQ(rt->sizeDelta, (Vec2{64, 32}));
    Screen::SetSize(540, 960);
    // The rect was stretched over the screen, so the anchors have to collapse to one point for
    // sizeDelta to be the real size. That point is the bottom left corner, (0, 960) on the smaller
    // screen. At half scale 64 x 32 becomes 32 x 16, and the central pivot puts half of it on each
    // side of the corner.
    EXPECT_TRUE(ApproxEqual(rt->ComputeRect(), {0 - 16, 960 - 8, 32, 16})) << "anchored at the old anchorMin";

    // A sprite with no recorded size makes the call return false and leaves the rect as it was.
    img->sprite = "unknown";
    EXPECT_FALSE(img->SetNativeSize());
    EXPECT_EQ(rt->sizeDelta, (Vec2{64, 32}));
}

TEST_F(SpriteTest, PreserveAspectCentresTheSpriteInItsRect) {
    Image* img = MakeImage("Coin", MakeCanvas(), Centred(200, 200));
    img->sprite = "coin";
    rt.Step();
    EXPECT_TRUE(ApproxEqual(ItemsOf<UiDrawQuad>(&img->GetObject())[0].rect, {440, 860, 200, 200}));
    img->preserveAspect = true;
    rt.Step();
    // The 2:1 sprite keeps the full width of 200 and gets a height of 100. The spare 100 is split
    // evenly, moving the top from 860 to 910.
    EXPECT_TRUE(ApproxEqual(ItemsOf<UiDrawQuad>(&img->GetObject())[0].rect, {440, 910, 200, 100}));
}

// [SECTION] Colour cross-fade

class CrossFadeTest : public UiTest {
  public:
    CrossFadeTest() { img = MakeImage("Meter", MakeCanvas(), Centred(100, 100), Color{1, 0, 0, 1}); }
    // at(0) throws when the image was not drawn, which fails the test instead of reading past the
    // end.
    Color Drawn() { return ItemsOf<UiDrawQuad>(&img->GetObject()).at(0).color; }
    Image* img = nullptr;
};

// The tolerance absorbs the rounding that builds up while a fade advances frame by frame.
void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}

TEST_F(CrossFadeTest, IgnoringTheTimeScaleItRunsOnRealTimeWhileTheGameIsStopped) {
    Time::SetTimeScale(0);
    // The last two arguments are whether to ignore the time scale and whether to fade alpha. The
    // tint starts white, so halfway to black it is 0.5 per channel.
    img->CrossFadeColor(Color{0, 0, 0, 1}, 1.0f, true, true);
    rt.RunFrames(30); // 0.5 s real time
    EXPECT_EQ(Time::GameTime(), 0.0);
    ExpectColorNear(img->CurrentTint(), {0.5f, 0.5f, 0.5f, 1});
    ExpectColorNear(Drawn(), {0.5f, 0, 0, 1}); // base colour times tint
    EXPECT_TRUE(img->IsFading());
    rt.RunFrames(30);
    ExpectColorNear(img->CurrentTint(), {0, 0, 0, 1});
    EXPECT_FALSE(img->IsFading());
}

TEST_F(CrossFadeTest, HonouringTheTimeScaleItWaitsForTheGameClock) {
    Time::SetTimeScale(0);
    img->CrossFadeColor(Color{0, 0, 0, 1}, 1.0f, false, true);
    // Sixty frames would complete this one-second fade in real time, but with the game clock
    // stopped the tint must still be white. The 30 frames after the clock restarts bring it
    // halfway.
    rt.RunFrames(60);
    ExpectColorNear(img->CurrentTint(), Color::White());
    Time::SetTimeScale(1);
    rt.RunFrames(30);
    ExpectColorNear(img->CurrentTint(), {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(CrossFadeTest, WithoutUseAlphaTheAlphaStays) {
    // A duration of 0 applies the tint at once, without a Step. The target alpha of 0 is ignored
    // here and the old 1 stays; the next call does take its alpha of 0.25.
    img->CrossFadeColor(Color{0, 1, 0, 0}, 0, true, false);
    ExpectColorNear(img->CurrentTint(), {0, 1, 0, 1});
    img->CrossFadeColor(Color{0, 1, 0, 0.25f}, 0, true, true);
    ExpectColorNear(img->CurrentTint(), {0, 1, 0, 0.25f});
}

TEST_F(CrossFadeTest, ANewFadeStartsFromTheCurrentTint) {
    img->CrossFadeColor(Color{0, 0, 0, 1}, 1.0f, true, true);
    rt.RunFrames(30);
    img->CrossFadeColor(Color::White(), 1.0f, true, true);
    rt.RunFrames(30);
    // The first fade stops halfway at 0.5, and the second covers half the way from there to white:
    // 0.5 + 0.25 = 0.75. Starting again from black would give 0.5, and from white 1.
    ExpectColorNear(img->CurrentTint(), {0.75f, 0.75f, 0.75f, 1});
}

// [SECTION] Groups, text, world labels

TEST_F(UiTest, CanvasGroupAlphasMultiplyDownTheTree) {
    SceneObject* panel = MakeRect("Panel", MakeCanvas(), FullScreen());
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = MakeImage("Img", panel, Centred(10, 10), Color{1, 1, 1, 0.8f});
    img->GetObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    rt.Step();
    // The image's own group counts as well as the panel's: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(ItemsOf<UiDrawQuad>(&img->GetObject()).at(0).color.a, 0.2f, 1e-6f);
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    rt.Step();
    EXPECT_THAT(ItemsOf<UiDrawQuad>(&img->GetObject()), IsEmpty()) << "invisible items are not drawn";
}

TEST_F(UiTest, TextIsDrawnAtTheCanvasScaleWithItsTagsUntouched) {
    auto* t = MakeRect("Score", MakeCanvas(), Centred(400, 100))->AddComponent<Text>();
    t->text = "<b>Level</b> <color=#FFCC00>12</color>";
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleRight;
    t->bestFit = true;
    t->color = Color{0, 0, 1, 1};
    // Halving the screen halves the canvas scale, so font size 40 becomes 20 and the 400 x 100
    // rect becomes 200 x 50. Centred on 540 x 960, its corner lies at (170, 455).
    Screen::SetSize(540, 960);
    rt.Step();
    auto texts = ItemsOf<UiDrawText>(&t->GetObject());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "<b>Level</b> <color=#FFCC00>12</color>");
    EXPECT_FLOAT_EQ(texts[0].fontSize, 20);
    EXPECT_TRUE(ApproxEqual(texts[0].rect, {170, 455, 200, 50}));
    EXPECT_EQ(texts[0].alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(texts[0].bestFit);
    EXPECT_TRUE(texts[0].wrap);
    EXPECT_EQ(texts[0].color, (Color{0, 0, 1, 1}));

    // Empty text must add no item at all, rather than an item with an empty string.
    t->text.clear();
    rt.Step();
    EXPECT_THAT(ItemsOf<UiDrawText>(&t->GetObject()), IsEmpty());
}

} // namespace
} // namespace engine::test
