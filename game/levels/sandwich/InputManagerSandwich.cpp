/*
 * Hooks the tracked-touch adapter up to the static reset, which empties s_Instance, and to the
 * registry.
 */
#include "game/levels/sandwich/InputManagerSandwich.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

MS_STATIC_RESET(InputManagerSandwich, [] { InputManagerSandwich::s_Instance = {}; });

MS_REGISTER(InputManagerSandwich) {
    r.MS_STATIC(s_Instance).Base<SteerInputAdapter>();
}

} // namespace game
