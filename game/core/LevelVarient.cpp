#include "game/core/LevelVarient.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(LevelVarient) {
    r.Field("levelInteractables", &LevelVarient::levelInteractables)
        .Field("playerPosition", &LevelVarient::playerPosition);
}

} // namespace game
