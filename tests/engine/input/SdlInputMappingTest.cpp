// The SDL mapping as plain data, then the backend's copy out of real SDL events (this test is the
// backend's, so it alone includes SDL).
#include "InputFixture.h"

#include "engine/input/Screen.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/input/SdlInputMapper.h"

#include <SDL.h>

namespace engine::test {
namespace {

using Kind = SdlInputEvent::Kind;

// An empty `out` means the mapper must drop the event. `name` becomes part of the gtest test name,
// so it must be unique in the table and made of letters, digits or underscores.
struct MappingCase {
    const char* name;
    SdlInputEvent in;
    std::optional<PointerEvent> out;
};

// Sets the fields a mouse event uses and leaves the rest at their defaults. x and y are window
// coordinates counted down from the top, so the expected touch y is the screen height minus y.
SdlInputEvent Mouse(Kind k, int button, float x, float y, bool leftHeld = false, bool synthetic = false) {
    SdlInputEvent e;
    e.kind = k;
    e.button = button;
    e.x = x;
    e.y = y;
    e.leftHeld = leftHeld;
    e.synthetic = synthetic;
    return e;
}
// nx and ny are fractions of the window, again counted from the top. Inside a fixture derived from
// InputTest the inherited one-argument Finger hides this function.
SdlInputEvent Finger(Kind k, int64_t id, float nx, float ny, bool synthetic = false) {
    SdlInputEvent e;
    e.kind = k;
    e.fingerId = id;
    e.nx = nx;
    e.ny = ny;
    e.synthetic = synthetic;
    return e;
}

class SdlMappingTable : public ::testing::TestWithParam<MappingCase> {};

// Screen 540 x 960, one pixel per window coordinate.
TEST_P(SdlMappingTable, MapsToPointerEventInTouchPixels) {
    SdlInputMapper mapper;
    EXPECT_EQ(mapper.MapPointer(GetParam().in, {540, 960}), GetParam().out);
}

// LeftDown at y 20 becomes 960 - 20 = 940; FingerDown at (0.5, 0.25) becomes 0.5 * 540 = 270 and
// (1 - 0.25) * 960 = 720. SDL can make mouse events out of touches and touches out of mouse
// events, so the synthetic copies must map to nothing, or one press would count twice.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlMappingTable,
    ::testing::Values(MappingCase{"LeftDown", Mouse(Kind::MouseDown, 1, 10, 20),
                                  PointerEvent{PointerSource::Mouse, 0, PointerAction::Down, {10, 940}}},
                      MappingCase{"LeftUp", Mouse(Kind::MouseUp, 1, 0, 960),
                                  PointerEvent{PointerSource::Mouse, 0, PointerAction::Up, {0, 0}}},
                      MappingCase{"RightDownIgnored", Mouse(Kind::MouseDown, 3, 10, 20), std::nullopt},
                      MappingCase{"MotionWithLeftHeld", Mouse(Kind::MouseMotion, 0, 30, 60, true),
                                  PointerEvent{PointerSource::Mouse, 0, PointerAction::Move, {30, 900}}},
                      MappingCase{"MotionWithoutButtonIgnored", Mouse(Kind::MouseMotion, 0, 30, 60),
                                  std::nullopt},
                      MappingCase{"MouseMadeUpFromTouchIgnored",
                                  Mouse(Kind::MouseDown, 1, 10, 20, false, true), std::nullopt},
                      MappingCase{"FingerDown", Finger(Kind::FingerDown, 77, 0.5f, 0.25f),
                                  PointerEvent{PointerSource::Finger, 77, PointerAction::Down, {270, 720}}},
                      MappingCase{"FingerMotion", Finger(Kind::FingerMotion, 77, 0.0f, 1.0f),
                                  PointerEvent{PointerSource::Finger, 77, PointerAction::Move, {0, 0}}},
                      MappingCase{"FingerUp", Finger(Kind::FingerUp, -3, 1.0f, 0.0f),
                                  PointerEvent{PointerSource::Finger, -3, PointerAction::Up, {540, 960}}},
                      MappingCase{"FingerMadeUpFromMouseIgnored",
                                  Finger(Kind::FingerDown, 1, 0.5f, 0.5f, true), std::nullopt},
                      MappingCase{"OtherIgnored", SdlInputEvent{}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Mouse positions come in window units and need the scale: (10, 20) becomes (20, 40), then 1920 -
// 40 = 1880. Finger fractions are multiplied by a pixel size that already includes the scale;
// applying it again would double x from 540 to 1080.
TEST(SdlInputMapperTest, PixelScaleAppliesToMouseAndResizeButNotToFingers) {
    SdlInputMapper mapper;
    mapper.SetPixelScale(2, 2);
    auto mouse = mapper.MapPointer(Mouse(Kind::MouseDown, 1, 10, 20), {1080, 1920});
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->position, (Vec2{20, 1880}));
    auto finger = mapper.MapPointer(Finger(Kind::FingerDown, 1, 0.5f, 0.5f), {1080, 1920});
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->position, (Vec2{540, 960}));

    SdlInputEvent resize;
    resize.kind = Kind::Resized;
    resize.width = 540;
    resize.height = 960;
    EXPECT_EQ(mapper.MapScreenSize(resize), (ScreenSize{1080, 1920}));
    // A zero height yields no size instead of 1080 x 0, and so does an event that is not a resize.
    resize.height = 0;
    EXPECT_EQ(mapper.MapScreenSize(resize), std::nullopt);
    EXPECT_EQ(mapper.MapScreenSize(Mouse(Kind::MouseDown, 1, 1, 1)), std::nullopt);
}

TEST(SdlInputBackendTest, ExtractCopiesTheFieldsInputNeeds) {
    // SDL_Event is a union, so it is zeroed before each new type; otherwise bytes written for the
    // previous event would show through the next member.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL puts this id on mouse events it made from a touch; Extract turns it into `synthetic`.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.x = 12;
    e.button.y = 34;
    SdlInputEvent m = SdlInputBackend::Extract(e);
    EXPECT_EQ(m.kind, Kind::MouseDown);
    EXPECT_EQ(m.button, 1);
    EXPECT_TRUE(m.synthetic);
    EXPECT_EQ(m.x, 12);
    EXPECT_EQ(m.y, 34);

    e = {};
    e.type = SDL_MOUSEMOTION;
    // Motion events carry a mask of held buttons instead of one button number, so leftHeld comes
    // from the left bit.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 5;
    m = SdlInputBackend::Extract(e);
    EXPECT_EQ(m.kind, Kind::MouseMotion);
    EXPECT_TRUE(m.leftHeld);
    EXPECT_FALSE(m.synthetic);
    EXPECT_EQ(m.x, 5);

    e = {};
    e.type = SDL_FINGERUP;
    // Too large for 32 bits, so a narrowing copy of the id would fail the check.
    e.tfinger.fingerId = 123456789012;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    m = SdlInputBackend::Extract(e);
    EXPECT_EQ(m.kind, Kind::FingerUp);
    EXPECT_EQ(m.fingerId, 123456789012);
    EXPECT_EQ(m.nx, 0.25f);
    EXPECT_EQ(m.ny, 0.75f);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 720;
    e.window.data2 = 1280;
    m = SdlInputBackend::Extract(e);
    EXPECT_EQ(m.kind, Kind::Resized);
    EXPECT_EQ(m.width, 720);
    EXPECT_EQ(m.height, 1280);

    e = {};
    e.type = SDL_KEYDOWN;
    EXPECT_EQ(SdlInputBackend::Extract(e).kind, Kind::Other);
}

class SdlInputFeedTest : public InputTest {};

// The resize goes first and shows in Screen without a step, so the finger's (0.5, 0.5) lands on
// (540, 960) of the new size. The finger itself is queued and shows after rt.Step(). Feed returns
// true for these two and false for a key press, which input has no use for.
TEST_F(SdlInputFeedTest, FeedFollowsResizesAndQueuesFingers) {
    SdlInputBackend backend;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1080;
    e.window.data2 = 1920;
    EXPECT_TRUE(backend.Feed(e));
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    EXPECT_TRUE(backend.Feed(e));
    e = {};
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(backend.Feed(e));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{540, 960}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

} // namespace
} // namespace engine::test
