/*
 * Registers the adapter with its base's fields and empties the static instance on a static reset.
 */
#include "game/movement/InputManager_Steer.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

MS_STATIC_RESET(InputManager_Steer, [] { InputManager_Steer::s_Instance = {}; });

MS_REGISTER(InputManager_Steer) {
    r.MS_STATIC(s_Instance).Base<SteerInputAdapter>();
}

} // namespace game
