/*
 * Fits images to their sprites, using the pixel sizes held in SpriteSizes. One method resizes the
 * RectTransform itself, the other only computes a smaller rect to draw in. The rest registers the
 * image for data.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

bool Image::SetNativeSize() {
    auto* rt = GetComponent<RectTransform>();
    auto size = SpriteSizes::Find(sprite);
    if (!rt || !size) {
        Log::Warningf("Image.SetNativeSize on '{}': {}", GetObject().Path(),
                      !rt ? "no RectTransform" : "unknown size of sprite '" + sprite + "'");
        return false;
    }
    // With stretched anchors the parent's share would add to sizeDelta: native size means point anchors.
    rt->anchorMax = rt->anchorMin;
    // Both anchors now coincide, so the anchor box has no size and sizeDelta alone is the rect's
    // size.
    rt->sizeDelta = *size;
    return true;
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || sprite.empty()) return rect;
    auto size = SpriteSizes::Find(sprite);
    // An unknown size or an empty side leaves the rect as it is and keeps the divisions below from
    // meeting zero.
    if (!size || size->x <= 0 || size->y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteAspect = size->x / size->y;
    Rect r = rect;
    // The rect is wider than the sprite: a square sprite in a 200 x 100 rect gets width 100 and
    // moves right by 50.
    if (rect.width / rect.height > spriteAspect) {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

} // namespace engine

using engine::FillMethod;
using engine::Image;
MS_REGISTER_ENUM(FillMethod, {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
// The colour and touch fields are inherited from Graphic and registered here with the image's own.
MS_REGISTER(Image) {
    r.MS_FIELD(color)
        .MS_FIELD(raycastTarget)
        .MS_FIELD(sprite)
        .MS_FIELD(fillMethod)
        .MS_FIELD(fillAmount)
        .MS_FIELD(fillOrigin)
        .MS_FIELD(fillClockwise)
        .MS_FIELD(cornerRadius)
        .MS_FIELD(preserveAspect)
        .MS_METHOD(SetFillAmount)
        .MS_METHOD(FillAmount)
        .MS_METHOD(SetNativeSize);
}
