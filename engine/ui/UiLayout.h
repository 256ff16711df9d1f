#pragma once
// UiLayout: the rect arithmetic behind RectTransform, one step from a parent to a child.
// Rects are worked out in the canvas's pixel space with y up (anchors and positions read as in
// common engines); local scales accumulate as a per-axis scale-and-offset; the result is
// flipped to top-left screen rects at the end.

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;
class RectTransform;

struct LayoutFrame {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; ///< Layout rect, pixels, y up, before `scale*`.
    float canvasScale = 1;                ///< Pixels per reference unit.
    // Accumulated local scales: screen = layout * s + o, per axis.
    float sx = 1, sy = 1, ox = 0, oy = 0;
};

class UiLayout {
  public:
    /// The whole screen, for a root canvas (nullptr: scale 1).
    [[nodiscard]] static LayoutFrame Root(const Canvas* canvas);
    /// The frame of `child` (its RectTransform, or filling the parent without one).
    [[nodiscard]] static LayoutFrame Child(const LayoutFrame& parent, const SceneObject& child);
    /// The top-left screen rect of a frame.
    [[nodiscard]] static Rect ToScreen(const LayoutFrame& frame);
    /// The frame of `object` computed from its root canvas down.
    [[nodiscard]] static LayoutFrame Resolve(const SceneObject& object);
};

} // namespace engine
