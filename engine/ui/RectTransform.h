#pragma once
// RectTransform: where a UI object sits inside its parent's rect, as in common engines. All in
// reference units with y up inside the parent:
//   anchorMin / anchorMax  corners of the anchor box as fractions of the parent rect (0..1)
//   sizeDelta              the rect's size minus the anchor box's size
//   anchoredPosition       the pivot's offset from the anchor point (the anchor box point at
//                          the pivot's fractions)
//   pivot                  the rect's own reference point, 0..1; the object's local scale
//                          (SceneObject::LocalScale x, y) scales the rect and its children about it
// A UI object without a RectTransform fills its parent's rect.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
    MS_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    /// The screen rect in pixels (origin top-left) for the current screen size and hierarchy.
    [[nodiscard]] Rect ComputeRect() const;
    /// Fills the parent rect, inset by `inset` reference units on every side.
    void Stretch(float inset = 0);
};

} // namespace engine
