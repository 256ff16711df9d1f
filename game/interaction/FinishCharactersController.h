#pragma once
// The bystanders at the finish: all cheer when the level ends happily, all show disappointment
// otherwise. Called from scene events.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class ManFriendController;

class FinishCharactersController : public engine::Component {
    MS_COMPONENT(FinishCharactersController)
  public:
    std::vector<engine::Ref<ManFriendController>> manFriends;
    bool happyEnd = false;

    void TriggerCharactersBehaviour();
};

} // namespace game
