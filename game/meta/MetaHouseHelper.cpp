/*
 * Switches every house object in one list on or off together by handing the list to the shared
 * SetAllActive helper.
 */
#include "game/meta/MetaHouseHelper.h"

#include "engine/data/Registry.h"
#include "game/levels/kit/SceneHelpers.h"

namespace game {

void MetaHouseHelper::TurnAllHouses_ON() {
    SetAllActive(AllHouses, true);
}

void MetaHouseHelper::TurnAllHouses_OFF() {
    SetAllActive(AllHouses, false);
}

MS_REGISTER(MetaHouseHelper) {
    r.MS_FIELD(AllHouses)
        .MS_METHOD(TurnAllHouses_ON)
        .MS_METHOD(TurnAllHouses_OFF);
}

} // namespace game
