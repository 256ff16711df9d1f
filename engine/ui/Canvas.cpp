/*
 * Turns the screen size into the factor that scales reference units to pixels, finds an object's
 * outermost canvas, and registers the canvas for data.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/input/Screen.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor() const {
    // A zero or negative reference side counts as 1, which keeps the division defined.
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
    const float w = static_cast<float>(Screen::Width()) / rw;
    const float h = static_cast<float>(Screen::Height()) / rh;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(w, h);
    case ScreenMatchMode::Shrink:
        return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float m = Clamp01(matchWidthOrHeight);
    // With w 2, h 0.5 and m 0.5, the logs 1 and -1 blend to 0 and give 1, where a plain average
    // gives 1.25.
    return std::exp2(LerpUnclamped(std::log2(w), std::log2(h), m));
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // Walks on to the top after a find, so an outer canvas replaces a nested one.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

} // namespace engine

using engine::Canvas;
using engine::ScreenMatchMode;
MS_REGISTER_ENUM(ScreenMatchMode, {{"Expand", 0}, {"Shrink", 1}, {"MatchWidthOrHeight", 2}});
MS_REGISTER(Canvas) {
    r.MS_FIELD(referenceResolution)
        .MS_FIELD(screenMatchMode)
        .MS_FIELD(matchWidthOrHeight)
        .MS_FIELD(sortOrder)
        .MS_FIELD(overlay)
        .MS_METHOD(ScaleFactor);
}
