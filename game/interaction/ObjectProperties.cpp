/*
 * Registers both object lists of an item group by name.
 */
#include "game/interaction/ObjectProperties.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(ObjectProperties) {
    r.MS_FIELD(_3dObject).MS_FIELD(_buttonsObject);
}

} // namespace game
