/*
 * Folds a chain of scene objects into one frame: Resolve gathers the ancestors, starts from Root
 * and applies Child from the outermost inwards, and ToScreen converts the result. The layout rect
 * and the accumulated scale and offset stay apart until ToScreen, so anchors resolve against the
 * parent's unscaled size.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {

LayoutFrame UiLayout::Root(const Canvas* canvas) {
    LayoutFrame f;
    f.x1 = static_cast<float>(Screen::Width());
    f.y1 = static_cast<float>(Screen::Height());
    f.canvasScale = canvas ? canvas->ScaleFactor() : 1.0f;
    return f;
}

LayoutFrame UiLayout::Child(const LayoutFrame& parent, const SceneObject& child) {
    LayoutFrame f = parent;
    // Without a RectTransform the child keeps the parent's rect and scales about its centre.
    Vec2 pivotPoint{(parent.x0 + parent.x1) * 0.5f, (parent.y0 + parent.y1) * 0.5f};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        const float s = parent.canvasScale;
        const float pw = parent.x1 - parent.x0;
        const float ph = parent.y1 - parent.y0;
        const float ax0 = parent.x0 + rt->anchorMin.x * pw;
        const float ax1 = parent.x0 + rt->anchorMax.x * pw;
        const float ay0 = parent.y0 + rt->anchorMin.y * ph;
        const float ay1 = parent.y0 + rt->anchorMax.y * ph;
        // With a 200 px parent, anchors 0 to 1, sizeDelta.x -20 and canvasScale 2, w is 200 - 40 =
        // 160. Equal anchors make the span 0, leaving sizeDelta as the whole size.
        const float w = (ax1 - ax0) + rt->sizeDelta.x * s;
        const float h = (ay1 - ay0) + rt->sizeDelta.y * s;
        pivotPoint = {LerpUnclamped(ax0, ax1, rt->pivot.x) + rt->anchoredPosition.x * s,
                      LerpUnclamped(ay0, ay1, rt->pivot.y) + rt->anchoredPosition.y * s};
        f.x0 = pivotPoint.x - rt->pivot.x * w;
        f.x1 = f.x0 + w;
        f.y0 = pivotPoint.y - rt->pivot.y * h;
        f.y1 = f.y0 + h;
    }
    // Local scale about the pivot, composed inside the parent's: p -> parent(p * k + pivot * (1 - k)).
    const Vec3 k = child.LocalScale();
    // With pivot x 100, k.x 0.5 and an unscaled parent, ox is 50: layout x 100 stays at 100 and
    // 120 lands on 110.
    f.ox = (pivotPoint.x * (1 - k.x)) * parent.sx + parent.ox;
    f.oy = (pivotPoint.y * (1 - k.y)) * parent.sy + parent.oy;
    f.sx = parent.sx * k.x;
    f.sy = parent.sy * k.y;
    return f;
}

Rect UiLayout::ToScreen(const LayoutFrame& f) {
    const float xa = f.x0 * f.sx + f.ox, xb = f.x1 * f.sx + f.ox;
    const float ya = f.y0 * f.sy + f.oy, yb = f.y1 * f.sy + f.oy;
    // A negative scale swaps the edges, so they are sorted to keep width and height from going
    // negative.
    const float left = std::min(xa, xb), right = std::max(xa, xb);
    const float bottom = std::min(ya, yb), top = std::max(ya, yb);
    return {left, static_cast<float>(Screen::Height()) - top, right - left, top - bottom};
}

LayoutFrame UiLayout::Resolve(const SceneObject& object) {
    Canvas* root = Canvas::RootOf(object);
    std::vector<const SceneObject*> chain; // object up to (not including) the root canvas object
    for (const SceneObject* o = &object; o && (!root || o != &root->GetObject()); o = o->Parent())
        chain.push_back(o);
    LayoutFrame f = Root(root);
    // The chain holds at least `object` here, because without a root the loop stops only at a null
    // parent.
    if (!root) chain.pop_back(); // without a canvas the topmost object stands for the screen
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = Child(f, **it);
    return f;
}

} // namespace engine
