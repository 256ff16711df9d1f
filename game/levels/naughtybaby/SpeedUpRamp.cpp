/*
 * Registers the ramp marker, which has no fields or methods.
 */
#include "game/levels/naughtybaby/SpeedUpRamp.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER(SpeedUpRamp) {}

} // namespace game
