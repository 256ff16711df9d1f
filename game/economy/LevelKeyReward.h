#pragma once
// A key for each completed level: on the level-complete screen, shown once per level, it hands
// the scene's key chest one key.

#include "engine/core/Component.h"

namespace game {

class LevelKeyReward : public engine::Component {
    MS_COMPONENT(LevelKeyReward)
  public:
    /// This screen has given its key.
    bool granted = false;

    void OnEnable() override;
};

} // namespace game
