/*
 * Gives the classic-touch adapter its static reset, which empties s_Instance, and its registry
 * entry under SteerInputAdapter.
 */
#include "game/levels/sandwich/InputManagerSandwichLegacy.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

MS_STATIC_RESET(InputManagerSandwichLegacy, [] { InputManagerSandwichLegacy::s_Instance = {}; });

MS_REGISTER(InputManagerSandwichLegacy) {
    r.MS_STATIC(s_Instance).Base<SteerInputAdapter>();
}

} // namespace game
