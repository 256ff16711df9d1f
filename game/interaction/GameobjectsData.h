#pragma once
// One look of a choice pickup: its item id, the template created under the pickup and the meter
// change it carries.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct GameobjectsData {
    int itemID = 0;
    engine::Ref<engine::SceneObject> gameObject;
    float progressValue = 0;
};

} // namespace game
