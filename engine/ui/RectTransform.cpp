/*
 * Gives the object's pixel rect by resolving its layout and converting that to screen space, and
 * offers a preset that fills the parent.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/Registry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

Rect RectTransform::ComputeRect() const {
    return UiLayout::ToScreen(UiLayout::Resolve(GetObject()));
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With anchors at the parent's corners, sizeDelta is the difference from its size: inset 10
    // gives -20, 10 off each side.
    sizeDelta = {-2 * inset, -2 * inset};
    anchoredPosition = {0, 0};
}

} // namespace engine

using engine::RectTransform;
MS_REGISTER(RectTransform) {
    r.MS_FIELD(anchorMin)
        .MS_FIELD(anchorMax)
        .MS_FIELD(pivot)
        .MS_FIELD(sizeDelta)
        .MS_FIELD(anchoredPosition)
        .MS_METHOD(Stretch);
}
