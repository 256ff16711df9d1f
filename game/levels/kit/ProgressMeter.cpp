#include "game/levels/kit/ProgressMeter.h"

#include <algorithm>
#include <cmath>

namespace game {

ProgressMeter::ProgressMeter(float start) {
    if (!std::isnan(start)) value_ = std::clamp(start, kMin, kMax);
}

float ProgressMeter::Add(float delta) {
    Set(value_ + delta);
    return value_;
}

void ProgressMeter::Set(float value) {
    const float before = value_;
    // A NaN from broken scene data would stick forever; it leaves the value as it was.
    if (!std::isnan(value)) value_ = std::clamp(value, kMin, kMax);
    Changed.Emit(before, value_);
}

} // namespace game
