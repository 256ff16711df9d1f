#pragma once
// Rect: an axis-aligned screen rectangle in pixels with the origin at the TOP-left, y down (the
// UI, overlay and draw-list convention; touches use the bottom-left, see Screen.h).

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0; ///< Top-left corner.
    float width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a touch on the border of two rects hits both and the top one wins.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

inline bool ApproxEqual(const Rect& a, const Rect& b, float eps = 1e-3f) {
    return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.width, b.width, eps) &&
           ApproxEqual(a.height, b.height, eps);
}

} // namespace engine
