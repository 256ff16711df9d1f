/*
 * Registers the three fields of one pickup look by name.
 */
#include "game/interaction/GameobjectsData.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(GameobjectsData) {
    r.MS_FIELD(itemID)
        .MS_FIELD(gameObject)
        .MS_FIELD(progressValue);
}

} // namespace game
