#pragma once
// The base of a level type's controller that ends on the staircase: a LevelInteraction whose
// finale hooks already reach the staircase. The 4x needle stopping at the top starts the final
// boy's scene; the action panels store and play his action.
//
//   class CareerInteraction : public StairLevelInteraction<CareerInteraction> { ... };

#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/StairGrowUpController.h"

namespace game {

template <class T>
class StairLevelInteraction : public LevelInteraction<T> {
  public:
    void OnFinishNeedleStop() override {
        if (StairGrowUpController* stairs = StairGrowUpController::Instance()) stairs->TriggerFinalBoyInteraction();
    }
    bool StoreChosenAction(int actionID) override { return FinalBoyInteraction::StoreChosenAction(actionID); }
    void PlayChosenAction() override { FinalBoyInteraction::PlayChosenAction(); }
};

} // namespace game
