/*
 * Registers a variant's interactables root and player start by field name.
 */
#include "game/core/LevelVarient.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(LevelVarient) {
    r.MS_FIELD(levelInteractables)
        .MS_FIELD(playerPosition);
}

} // namespace game
