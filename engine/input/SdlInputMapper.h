#pragma once
// SdlInputMapper: SDL input (as plain SdlInputEvent data) to the engine's pointer events. The left
// mouse button is one finger; SDL fingers are fingers with their normalised positions turned into
// pixels; y is flipped to the touch convention (origin at the bottom-left).

#include "engine/input/PointerEvent.h"
#include "engine/input/SdlInputEvent.h"

#include <optional>

namespace engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const ScreenSize&) const = default;
};

class SdlInputMapper {
  public:
    /// Drawable pixels per window coordinate (high-DPI displays); non-positive values mean 1.
    void SetPixelScale(float sx, float sy);
    /// The pointer event for `e` on a screen of `screen` pixels, or none when input ignores it.
    [[nodiscard]] std::optional<PointerEvent> MapPointer(const SdlInputEvent& e, ScreenSize screen) const;
    /// The new screen size in pixels for a resize, or none.
    [[nodiscard]] std::optional<ScreenSize> MapScreenSize(const SdlInputEvent& e) const;

  private:
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

} // namespace engine
