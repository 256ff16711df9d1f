/*
 * Computes easing factors from progress and looks up curves by name. EaseValue clamps the progress
 * and settles both ends before the formulas run, so these only have to be right strictly between 0
 * and 1. ParseEase relies on the name table and the Ease enum having the same order.
 */
#include "engine/anim/TweenEase.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
// With this value OutBack peaks at about 1.1, near t = 0.58, before settling back to 1.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Same order as the Ease enumerators, because ParseEase casts the index. A new ease must go in the
// same place in both.
constexpr const char* kNames[] = {"linear",   "inQuad",     "outQuad",   "inOutQuad", "inCubic",
                                  "outCubic", "inOutCubic", "inSine",    "outSine",   "inOutSine",
                                  "inBack",   "outBack",    "inOutBack", "outBounce", "outElastic"};
} // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(t * kPi));
    case Ease::InBack:
        return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// Matches case exactly and leaves `out` alone on failure, so a default set beforehand survives.
bool ParseEase(const std::string& name, Ease& out) {
    for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

} // namespace engine
