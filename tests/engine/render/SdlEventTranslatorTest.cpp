/*
 * Checks how SDL events are turned into the engine's WindowEvent values. A test fills an
 * SDL_Event, passes it through the fixture's Translate and reads the shared output event once the
 * call has returned true; a false return means the event was swallowed. The translator remembers
 * things between calls, such as the pixel scale and whether the app is in the background, so the
 * order of events inside a test matters. Key mapping needs no such state and is tested through a
 * static call.
 */
#include "engine/render/SdlEventTranslator.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlEventTranslator, MapsTheKeysTheGameUses) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {
        {SDLK_F3, Key::F3},         {SDLK_F12, Key::F12},     {SDLK_F1, Key::F1},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
        {SDLK_RETURN, Key::Enter},  {SDLK_a, Key::A},         {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},        {SDLK_9, Key::Num9},      {SDLK_CAPSLOCK, Key::Unknown},
        {SDLK_F13, Key::Unknown},
    };
    // The key name is printed so that a failing row can be told apart. The last two rows show that
    // a key without an engine counterpart becomes Key::Unknown.
    for (const Case& c : cases)
        EXPECT_EQ(SdlEventTranslator::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

class SdlEvents : public ::testing::Test {
  protected:
    bool Translate(const SDL_Event& e) { return translator.Translate(e, out); }

    // SDL gives data1 and data2 a meaning that depends on the id: for a size change they are width
    // and height, and for the other ids used here they stay zero.
    static SDL_Event Window(Uint8 id, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.data1 = a;
        e.window.data2 = b;
        return e;
    }

    SdlEventTranslator translator;
    // The fixture does not reset this between calls, so its fields mean something only after a
    // call that returned true. That is why the tests use ASSERT_TRUE before reading it.
    WindowEvent out;
};

TEST_F(SdlEvents, MousePositionsAndSizesAreInDrawablePixels) {
    // With a scale of 2, the click at (10, 20) must come out as (20, 40), and the window size 540
    // by 960 as 1080 by 1920.
    translator.SetPixelScale(2, 2);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 10;
    e.button.y = 20;
    e.button.button = SDL_BUTTON_LEFT;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::MouseDown);
    EXPECT_EQ(out.x, 20);
    EXPECT_EQ(out.y, 40);
    EXPECT_EQ(out.button, 1);

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 5;
    e.motion.y = 7;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::MouseMove);
    EXPECT_EQ(out.x, 10);
    EXPECT_EQ(out.y, 14);

    ASSERT_TRUE(Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960)));
    EXPECT_EQ(out.type, WindowEventType::Resized);
    EXPECT_EQ(out.width, 1080);
    EXPECT_EQ(out.height, 1920);
}

TEST_F(SdlEvents, TouchesComeAsNormalisedFingersAndTheirMouseEchoIsDropped) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL reports finger positions as fractions of the window, so they are expected to pass
    // through unchanged.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::FingerDown);
    EXPECT_EQ(out.fingerId, 7);
    EXPECT_FLOAT_EQ(out.nx, 0.25f);
    EXPECT_FLOAT_EQ(out.ny, 0.75f);
    e.type = SDL_FINGERMOTION;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::FingerMove);
    e.type = SDL_FINGERUP;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::FingerUp);

    // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. If those got
    // through, one tap would act twice.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Translate(echo));
    echo.type = SDL_MOUSEMOTION;
    echo.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Translate(echo));
}

TEST_F(SdlEvents, KeysQuitAndUninterestingEvents) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F3;
    e.key.repeat = 1;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::KeyDown);
    EXPECT_EQ(out.key, Key::F3);
    EXPECT_TRUE(out.repeat);

    e = {};
    e.type = SDL_QUIT;
    ASSERT_TRUE(Translate(e));
    EXPECT_EQ(out.type, WindowEventType::Quit);

    // The zeroed event has no key symbol, so there is no engine key to report and no event comes
    // out.
    e = {};
    e.type = SDL_KEYUP;
    EXPECT_FALSE(Translate(e));
    EXPECT_FALSE(Translate(Window(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(SdlEvents, BackgroundAndForegroundAlternate) {
    SDL_Event toBack{};
    toBack.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_Event toFront{};
    toFront.type = SDL_APP_DIDENTERFOREGROUND;

    EXPECT_FALSE(Translate(Window(SDL_WINDOWEVENT_RESTORED))); // un-maximising is not a return
    // SDL can announce the same switch through window events and through app events. The second
    // announcement must yield nothing, or listeners would be told twice to pause or resume.
    ASSERT_TRUE(Translate(Window(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_EQ(out.type, WindowEventType::AppBackground);
    EXPECT_FALSE(Translate(toBack)); // already in the background
    ASSERT_TRUE(Translate(toFront));
    EXPECT_EQ(out.type, WindowEventType::AppForeground);
    EXPECT_FALSE(Translate(Window(SDL_WINDOWEVENT_RESTORED)));
    // The two sources can be mixed: here an app event enters the background and a window event
    // leaves it.
    ASSERT_TRUE(Translate(toBack));
    EXPECT_EQ(out.type, WindowEventType::AppBackground);
    ASSERT_TRUE(Translate(Window(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_EQ(out.type, WindowEventType::AppForeground);
}

} // namespace
} // namespace engine
