#pragma once
// Image: a coloured or textured rectangle filling its RectTransform's rect, optionally filled
// only in part (a meter, a radial timer). `fillAmount` is clamped to 0..1 wherever it is read.

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <string>

namespace engine {

class Image : public Graphic {
    MS_COMPONENT(Image)
  public:
    std::string sprite; ///< Texture name; empty draws the plain colour.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0; ///< See FillMethod.
    bool fillClockwise = true;
    /// Rounded corners, in reference pixels (scaled with the canvas).
    float cornerRadius = 0.0f;
    /// Draws the sprite at its own aspect ratio, centred in the rect (needs its size in SpriteSizes).
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    [[nodiscard]] float FillAmount() const { return Clamp01(fillAmount); }
    /// Sizes the RectTransform to the sprite's pixel size (as reference units). False, with a
    /// warning, when the sprite's size is unknown or there is no RectTransform.
    bool SetNativeSize();
    /// `rect` shrunk to the sprite's aspect ratio when preserveAspect applies, else `rect`.
    [[nodiscard]] Rect DrawRect(const Rect& rect) const;
};

} // namespace engine
