#pragma once
// The value of an end-multiplier platform. The numbers are stored in scene data and are the
// enumeration's values, not the factors (x2 is 0).

#include <cstdint>

namespace game {

enum class Multiplier : std::int32_t {
    x2 = 0,
    x3 = 1,
    x4 = 2,
    x5 = 3,
};

/// The factor a platform stands for (x2 → 2 … x5 → 5); 1 for a value outside the enumeration.
int MultiplierFactor(Multiplier m);

} // namespace game
