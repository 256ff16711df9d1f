/*
 * Registers the classic-touch adapter with its base's fields and empties its own static instance
 * on a static reset.
 */
#include "game/movement/Inputmanager_SteerLegacy.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

MS_STATIC_RESET(Inputmanager_SteerLegacy, [] { Inputmanager_SteerLegacy::s_Instance = {}; });

MS_REGISTER(Inputmanager_SteerLegacy) {
    r.MS_STATIC(s_Instance).Base<SteerInputAdapter>();
}

} // namespace game
