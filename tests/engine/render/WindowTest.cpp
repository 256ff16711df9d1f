/*
 * Checks the size of the offscreen window and how PollEvents delivers SDL events. Both tests use
 * the one window from test::SharedGl(), so the polling test empties the queue before it starts and
 * removes its hook afterwards.
 */
#include "engine/render/Window.h"

#include "tests/engine/render/GlTestContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Window, OffscreenWindowHasTheAskedSizeInPixels) {
    MS_REQUIRE_GL();
    Window& window = test::SharedGl().window;
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.Width(), test::kGlWidth);
    EXPECT_EQ(window.DrawableWidth(), test::kGlWidth);
    EXPECT_EQ(window.DrawableHeight(), test::kGlHeight);
}

TEST(Window, PollEventsTranslatesQueuedEventsAndShowsThemToTheRawHook) {
    MS_REQUIRE_GL();
    Window& window = test::SharedGl().window;
    std::vector<WindowEvent> drained;
    window.PollEvents(drained); // whatever the driver queued on its own

    std::vector<Uint32> raw;
    window.SetRawEventHook([&](const SDL_Event& e) { raw.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    std::vector<WindowEvent> events{WindowEvent{}}; // appended to, not cleared
    window.PollEvents(events);
    // The hook refers to the local vector above, so it must be gone before this test returns and
    // the shared window is polled again.
    window.SetRawEventHook(nullptr);
    // One event was there beforehand and two were pushed, so the new ones sit at indexes 1 and 2.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, WindowEventType::KeyDown);
    EXPECT_EQ(events[1].key, Key::F3);
    EXPECT_EQ(events[2].type, WindowEventType::Quit);
    EXPECT_EQ(raw, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
}

} // namespace
} // namespace engine
