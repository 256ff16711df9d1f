#pragma once
// Easing curves for tweens: each maps progress 0..1 to an eased factor that starts at 0 and ends
// at exactly 1 (back and elastic ones overshoot in between).

#include <string>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

/// The eased factor at progress `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);
/// "outBack" -> Ease::OutBack (the enumerator's name with a lower-case first letter).
bool ParseEase(const std::string& name, Ease& out);

} // namespace engine
