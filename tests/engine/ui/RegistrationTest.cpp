// Scene data reaches the UI components through the registry: fields by name, enums by value
// name, and a button's onClick calling a registered method.
#include "UiFixture.h"

#include "engine/data/Registry.h"
#include "engine/ui/Slider.h"

namespace engine::test {
namespace {

// Writes through the registry's type information, and fails the test for errors gathered in the
// context even when SetField returns true. A component with no registered type gives false before
// anything is written.
bool Set(Component& c, const std::string& field, const json& value) {
    const TypeInfo* type = Registry::Of(c);
    if (!type) return false;
    LoadContext ctx;
    const bool ok = type->SetField(c, field, value, ctx);
    for (const auto& e : ctx.Errors())
        ADD_FAILURE() << e;
    return ok;
}

TEST_F(UiTest, FieldsLoadByName) {
    SceneObject* canvas = MakeCanvas();
    ASSERT_TRUE(Set(*canvas->GetComponent<Canvas>(), "screenMatchMode", "MatchWidthOrHeight"));
    ASSERT_TRUE(Set(*canvas->GetComponent<Canvas>(), "sortOrder", 7));
    EXPECT_EQ(canvas->GetComponent<Canvas>()->screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortOrder, 7);

    Image* img = MakeImage("Meter", canvas, Centred(10, 10));
    ASSERT_TRUE(Set(*img, "fillMethod", "Radial360"));
    // Six hex digits carry no alpha, and the loaded colour is expected to be opaque: #FF0000
    // becomes {1, 0, 0, 1}.
    ASSERT_TRUE(Set(*img, "color", "#FF0000"));
    ASSERT_TRUE(Set(*img->GetComponent<RectTransform>(), "anchorMax", json::array({1, 1})));
    EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(img->GetComponent<RectTransform>()->anchorMax, (Vec2{1, 1}));

    auto* text = MakeRect("Label", canvas, Centred(10, 10))->AddComponent<Text>();
    ASSERT_TRUE(Set(*text, "alignment", "LowerRight"));
    ASSERT_TRUE(Set(*text, "text", "<b>Go</b>"));
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(text->text, "<b>Go</b>");
}

TEST_F(UiTest, LoadedSliderValueReadsClamped) {
    auto* s = Active().CreateObject("S")->AddComponent<Slider>();
    ASSERT_TRUE(Set(*s, "maxValue", 10));
    // 25 arrives by field name, not by a SetValue call here, and Value() must still respect the
    // limit and give 10.
    ASSERT_TRUE(Set(*s, "value", 25));
    EXPECT_FLOAT_EQ(s->Value(), 10);
}

TEST_F(UiTest, DataWiredOnClickCallsARegisteredMethod) {
    SceneObject* canvas = MakeCanvas();
    auto* slider = Active().CreateObject("Volume")->AddComponent<Slider>();
    Button* b = MakeButton("Half", canvas, Centred(100, 100));
    // The call is stored as a target object, a component type name, a method name and an argument.
    // The slider stands outside the canvas, which does not matter because the target is given as
    // an object.
    b->onClick.Add(slider->GetObject(), "Slider", "SetValue", 0.5);
    Tap(kCentre);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(clicks["Half"], 1) << "code listeners run after the data calls";
}

} // namespace
} // namespace engine::test
