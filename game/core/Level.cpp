/*
 * Registers a Level's scene type and variant index by field name.
 */
#include "game/core/Level.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(Level) {
    r.MS_FIELD(levelType).MS_FIELD(LevelNo);
}

} // namespace game
