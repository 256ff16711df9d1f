#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or the same context on SDL's
// "offscreen" video driver when there is no display (or when asked), so that rendering and
// screenshots work on a machine without one. Main thread only.

#include "engine/render/WindowEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlEventTranslator;

struct WindowConfig {
    std::string title = "Milestones";
    int width = 540; ///< In screen coordinates; the drawable may be larger on high-DPI displays.
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    /// Skips the display and goes straight to the offscreen driver. Without a display (no DISPLAY
    /// nor WAYLAND_DISPLAY) the window is offscreen anyway.
    bool offscreen = false;
};

class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its GL context current; false (logged) when neither a display
    /// nor the offscreen driver gives a GL 3.3 core context.
    bool Create(const WindowConfig& config = {});
    /// Closes the window and its context; safe to call when not open.
    void Destroy();
    [[nodiscard]] bool IsOpen() const { return window_ != nullptr; }
    /// Whether the window lives on the offscreen driver (nothing is shown, no user input).
    [[nodiscard]] bool IsOffscreen() const { return offscreen_; }

    /// Appends the events that arrived since the last call to `out` (which it does not clear).
    void PollEvents(std::vector<WindowEvent>& out);
    /// Also hands every SDL event that PollEvents takes from the queue to `hook`, first, for
    /// layers that read SDL events themselves (the SDL input backend). Empty: no hook.
    void SetRawEventHook(std::function<void(const SDL_Event&)> hook) { rawHook_ = std::move(hook); }
    /// Presents the frame drawn into the default framebuffer.
    void Swap();
    void SetTitle(const std::string& title);

    /// Size in screen coordinates.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    /// Size of the drawable in pixels: what Renderer::Render should be given.
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;

  private:
    bool Open(const WindowConfig& config, bool offscreen, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool videoInitialised_ = false;
    std::unique_ptr<SdlEventTranslator> translator_;
    std::function<void(const SDL_Event&)> rawHook_;
};

} // namespace engine
