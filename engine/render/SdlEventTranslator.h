#pragma once
// Turns SDL events into the engine's WindowEvent. Kept apart from Window so that the mapping can
// be checked without a window.

#include "engine/render/WindowEvent.h"

#include <SDL.h>

namespace engine {

class SdlEventTranslator {
  public:
    /// Drawable pixels per screen coordinate, for mouse positions and sizes on high-DPI displays.
    void SetPixelScale(float sx, float sy);
    /// Fills `out` and returns true when `event` means something to the engine. Mouse events
    /// that SDL synthesises from touches are dropped (the finger events carry them), and a
    /// foreground event is reported only after a background one.
    bool Translate(const SDL_Event& event, WindowEvent& out);
    /// The engine key for an SDL key code, Key::Unknown for keys the engine does not name.
    static Key MapKey(SDL_Keycode code);

  private:
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    bool inBackground_ = false;
};

} // namespace engine
