#pragma once
// Marks a "Hurdle" trigger as a speed ramp: the naughty baby runs faster for a while after it.

#include "engine/core/Component.h"

namespace game {

class SpeedUpRamp : public engine::Component {
    MS_COMPONENT(SpeedUpRamp)
};

} // namespace game
