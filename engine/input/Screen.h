#pragma once
// Screen: the size of the render target in pixels, set by the host (window size, device size).
// Headless runs use a 540 x 960 portrait phone screen. Every runtime starts from that default,
// so a host sets the size after creating its Runtime.
//
// Two conventions meet here: touches use pixels with the origin at the BOTTOM-left (y up), as
// phone engines report them; UI and overlay rects use pixels with the origin at the TOP-left.

#include "engine/core/Math.h"

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    /// Sizes below 1 pixel are raised to 1 so that scale computations never divide by zero.
    static void SetSize(int width, int height);

    /// A top-left-origin pixel point as a touch position (bottom-left origin).
    [[nodiscard]] static Vec2 TopLeftToTouch(Vec2 topLeftPixels);
    /// A touch position as a top-left-origin pixel point (the same flip both ways).
    [[nodiscard]] static Vec2 TouchToTopLeft(Vec2 touchPixels) { return TopLeftToTouch(touchPixels); }
    /// A position normalised to 0..1 from the bottom-left as touch pixels.
    [[nodiscard]] static Vec2 NormalizedToTouch(Vec2 normalizedFromBottomLeft);
};

} // namespace engine
