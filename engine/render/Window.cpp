/*
 * Owns the SDL video subsystem, window and GL context as one unit. Create tries the display, then
 * the offscreen driver, each through Open, which acquires the three in order and calls Destroy to
 * roll back when a later step fails. Without a window, the size getters return 0 and polling,
 * swapping and titling do nothing.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/SdlEventTranslator.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

// Only the environment is checked and no connection is tried, so Open can still fail afterwards. A
// variable that is set but empty counts as absent.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

Window::Window() : translator_(std::make_unique<SdlEventTranslator>()) {}

Window::~Window() {
    Destroy();
}

bool Window::Create(const WindowConfig& config) {
    // A repeated Create releases the previous window first.
    Destroy();
    std::string error;
    if (!config.offscreen && HasDisplay()) {
        // A failed Open leaves nothing initialised, so the second attempt can start SDL video with
        // another driver.
        if (Open(config, false, error)) return true;
        Log::Warningf("Window: no GL 3.3 window on the display ({}); trying the offscreen driver", error);
    }
    if (Open(config, true, error)) {
        Log::Infof("Window: offscreen {}x{} (no display used)", config.width, config.height);
        return true;
    }
    Log::Errorf("Window: cannot create an OpenGL 3.3 core context, not even offscreen: {}", error);
    return false;
}

bool Window::Open(const WindowConfig& config, bool offscreen, std::string& error) {
    // Offscreen must beat an SDL_VIDEODRIVER left in the environment, hence the override; for the
    // display the environment's choice stands.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SDL picks its video driver during this call, so the hint has to be set before it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Recorded at once so that Destroy balances this initialisation even if window creation fails.
    videoInitialised_ = true;

    // Attributes apply to windows and contexts created afterwards, so they are reset and set
    // before either exists.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer (with depth and multisampling) and only copies
    // the result here, so the window needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        // The message is copied before Destroy, whose own SDL calls could replace it.
        error = SDL_GetError();
        Destroy();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = SDL_GetError();
        Destroy();
        return false;
    }
    // Missing vsync is not fatal, and offscreen it is not even reported.
    if (config.vsync && SDL_GL_SetSwapInterval(1) != 0 && !offscreen)
        Log::Warningf("Window: vsync unavailable ({})", SDL_GetError());
    offscreen_ = offscreen;
    translator_ = std::make_unique<SdlEventTranslator>();
    int w = Width(), h = Height();
    // A 540 wide window with a 1080 pixel drawable gives a scale of 2. The guard avoids dividing
    // by zero.
    if (w > 0 && h > 0) translator_->SetPixelScale(float(DrawableWidth()) / w, float(DrawableHeight()) / h);
    return true;
}

void Window::Destroy() {
    // Teardown runs in reverse order of creation, and clearing the members makes a second call
    // harmless.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
    offscreen_ = false;
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
    if (!window_) return;
    SDL_Event event;
    WindowEvent translated;
    while (SDL_PollEvent(&event)) {
        // The scale is refreshed before this event is translated, so it and the ones after it use
        // the new size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = Width(), h = Height();
            if (w > 0 && h > 0)
                translator_->SetPixelScale(float(DrawableWidth()) / w, float(DrawableHeight()) / h);
        }
        if (rawHook_) rawHook_(event);
        // Events the translator rejects are dropped here, though the hook has already seen them.
        if (translator_->Translate(event, translated)) out.push_back(translated);
    }
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

int Window::Width() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

} // namespace engine
