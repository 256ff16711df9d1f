/*
 * Turns a stored multiplier value into its integer factor, and registers the enumeration's names
 * with the same numbers that scene data holds.
 */
#include "game/core/Multiplier.h"

#include "engine/data/Registry.h"

namespace game {

int MultiplierFactor(Multiplier m) {
    switch (m) {
    case Multiplier::x2:
        return 2;
    case Multiplier::x3:
        return 3;
    case Multiplier::x4:
        return 4;
    case Multiplier::x5:
        return 5;
    }
    return 1;
}

MS_REGISTER_ENUM(Multiplier, {{"x2", 0}, {"x3", 1}, {"x4", 2}, {"x5", 3}});

} // namespace game
