#pragma once
// Stand-in for a screen that is not built yet (the meta scene's house for now): after `delay`
// seconds of game time it goes back to the saved level through the game controller, so the
// loop between levels and that scene can be played. Remove it once the real screen is there.

#include "engine/core/Component.h"

namespace game {

class LoadLevelPlaceholder : public engine::Component {
    MS_COMPONENT(LoadLevelPlaceholder)
  public:
    float delay = 0.5f;

    void Start() override;
    void LoadSavedLevel();
};

} // namespace game
