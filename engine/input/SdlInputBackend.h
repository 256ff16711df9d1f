#pragma once
// SdlInputBackend: feeds SDL events into the input queue (windowed runs). The only input file
// that includes SDL; it copies each event into an SdlInputEvent and leaves the mapping to
// SdlInputMapper.

#include "engine/input/SdlInputEvent.h"
#include "engine/input/SdlInputMapper.h"

union SDL_Event;

namespace engine {

class SdlInputBackend {
  public:
    void SetPixelScale(float sx, float sy) { mapper_.SetPixelScale(sx, sy); }
    /// Posts the pointer event for `event` (if any) and follows window resizes into Screen.
    /// Returns true when the event was input's.
    bool Feed(const SDL_Event& event);
    /// The plain copy of `event` that the mapping reads.
    [[nodiscard]] static SdlInputEvent Extract(const SDL_Event& event);

  private:
    SdlInputMapper mapper_;
};

} // namespace engine
