#include "game/core/Level.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(Level) {
    r.Field("levelType", &Level::levelType).Field("LevelNo", &Level::LevelNo);
}

} // namespace game
