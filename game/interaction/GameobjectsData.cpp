#include "game/interaction/GameobjectsData.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(GameobjectsData) {
    r.Field("itemID", &GameobjectsData::itemID)
        .Field("gameObject", &GameobjectsData::gameObject)
        .Field("progressValue", &GameobjectsData::progressValue);
}

} // namespace game
