#pragma once
// Graphic: what Image and Text share: a base colour, whether it catches touches, and a colour
// cross-fade. The cross-fade is a separate tint multiplied with the base colour, so game code
// may set `color` while a fade runs. The tint is evaluated from the clock when read, so a fade
// on real time (ignoreTimeScale) keeps going while the game clock is stopped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Catches touches: blocks what lies beneath and routes them to a Button or UiPointerDown
    /// on it or its ancestors.
    bool raycastTarget = true;

    /// Fades the tint from its current value to `target` over `duration` seconds (at once when
    /// 0 or less), on real time when `ignoreTimeScale`, on game time otherwise. Without
    /// `useAlpha` the tint's alpha stays as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    [[nodiscard]] Color CurrentTint() const;
    [[nodiscard]] bool IsFading() const;
    /// Base colour times tint.
    [[nodiscard]] Color TintedColor() const { return color * CurrentTint(); }

  private:
    [[nodiscard]] double Now() const;
    [[nodiscard]] float Progress() const;

    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeOnRealTime_ = false;
};

} // namespace engine
