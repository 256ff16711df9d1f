#pragma once
// Canvas: the root of a UI tree. Its rect is the whole screen; its children are laid out in
// reference units (a 1080 x 1920 portrait design by default) multiplied by ScaleFactor().
//
// Scale with screen size: with w = screen width / reference width and h = screen height /
// reference height,
//   Expand (default)    min(w, h): the whole reference area fits on the screen, the spare
//                       room goes to the longer side (a wider 1080 x 1600 screen scales by 0.833)
//   Shrink              max(w, h): the reference area covers the screen
//   MatchWidthOrHeight  2^lerp(log2 w, log2 h, matchWidthOrHeight): 0 follows the width, 1 the
//                       height, in between blends geometrically
// Disabling the component hides its tree and makes it ignore touches. Canvases draw by
// sortOrder (higher on top); `overlay` canvases draw above everything else, the immediate
// overlay included (the offline panel).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas : public Component {
    MS_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;
    bool overlay = false;

    /// Screen pixels per reference unit for the current screen size.
    [[nodiscard]] float ScaleFactor() const;
    /// The outermost canvas of `object`'s UI tree (itself included), or nullptr.
    [[nodiscard]] static Canvas* RootOf(const SceneObject& object);
};

} // namespace engine
