#pragma once
// The offscreen window and renderer shared by every GL test of this executable, created on first
// use. Tests skip when the machine cannot give an OpenGL 3.3 core context.

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

namespace engine::test {

inline constexpr int kGlWidth = 64, kGlHeight = 64;

struct GlTestContext {
    Window window;
    Renderer renderer;
    bool windowOk = false;
    bool rendererOk = false;
};

// Never destroyed on purpose: closing SDL's video unloads Mesa's driver, which loses a few
// allocations on the way out, and LeakSanitizer would then blame them on this executable.
inline GlTestContext& SharedGl() {
    AllowErrorLine("cannot create an OpenGL 3.3 core context");
    static GlTestContext* gl = [] {
        auto* g = new GlTestContext;
        WindowConfig config;
        config.width = kGlWidth;
        config.height = kGlHeight;
        config.offscreen = true;
        g->windowOk = g->window.Create(config);
        g->rendererOk = g->windowOk && g->renderer.Init();
        return g;
    }();
    return *gl;
}

} // namespace engine::test

/// Skips the current test when there is no GL context at all.
#define MS_REQUIRE_GL()                                                                                      \
    do {                                                                                                     \
        if (!::engine::test::SharedGl().windowOk)                                                            \
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine, not even offscreen";                \
    } while (0)
