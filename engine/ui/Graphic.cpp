/*
 * Computes a fading tint from stored end colours, a start time and a duration, with no per-frame
 * step.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"

namespace engine {

double Graphic::Now() const {
    return fadeOnRealTime_ ? Time::RealTime() : Time::GameTime();
}

float Graphic::Progress() const {
    // Also avoids dividing by zero; an instant fade reads as finished.
    if (fadeDuration_ <= 0) return 1.0f;
    return Clamp01(static_cast<float>((Now() - fadeStart_) / fadeDuration_));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Must be read before the fade fields change, since it is computed from them.
    const Color from = CurrentTint();
    if (!useAlpha) target.a = from.a;
    fadeFrom_ = from;
    fadeTo_ = target;
    fadeOnRealTime_ = ignoreTimeScale;
    fadeDuration_ = duration > 0 ? duration : 0;
    // Now() picks its clock by fadeOnRealTime_, so that is set first.
    fadeStart_ = Now();
}

Color Graphic::CurrentTint() const {
    return Lerp(fadeFrom_, fadeTo_, Progress());
}

bool Graphic::IsFading() const {
    return Progress() < 1.0f;
}

} // namespace engine
