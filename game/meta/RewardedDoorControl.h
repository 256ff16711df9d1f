#pragma once
// RewardedDoorControl: which rewarded door the house shows, by the A/B flag ShowRewardedDoor:
// 0 none, 1 Door, 2 DoorB.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class RewardedDoorControl : public engine::Component {
    MS_COMPONENT(RewardedDoorControl)
  public:
    engine::Ref<engine::SceneObject> Door;
    engine::Ref<engine::SceneObject> DoorB;

    void OnEnable() override;
};

} // namespace game
