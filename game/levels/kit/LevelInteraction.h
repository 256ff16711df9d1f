#pragma once
// The base of a level type's controller: a scene singleton that is the current level while it is
// enabled, with the outcome latch and the delay-sequence scope of LevelController.
//
//   class NaughtyBabyInteraction : public LevelInteraction<NaughtyBabyInteraction> {
//       MS_COMPONENT(NaughtyBabyInteraction)
//       bool OnCommonHit(CommonHit hit) override;   // only the hooks the level needs
//   };
//
// A controller overriding OnEnable, OnDisable or OnDestroy calls the base's too.

#include "engine/core/Singleton.h"
#include "game/levels/kit/LevelController.h"
#include "game/levels/kit/LevelScope.h"

namespace game {

template <class T>
class LevelInteraction : public engine::SceneSingleton<T>, public LevelController {
  public:
    void OnEnable() override { EnterLevel(*this); }
    void OnDisable() override { LeaveLevel(*this); }
    void OnDestroy() override { LeaveLevel(*this); }

    /// Tokens for the level's delay sequences; a failure cancels them.
    LevelScope levelScope;

  protected:
    void StopLevelSequences() override {
        this->StopAllSequences();
        levelScope.Cancel();
    }
};

} // namespace game
