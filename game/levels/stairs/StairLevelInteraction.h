#pragma once
// The base of a level type's controller that ends on the staircase: a LevelInteraction whose
// finale hooks already reach the staircase. The 4x needle stopping at the top starts the final
// boy's scene; the action panels store and play his action.
//
//   class CareerInteraction : public StairLevelInteraction<CareerInteraction> { ... };

#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/PlayerController.h"

namespace game {

template <class T>
class StairLevelInteraction : public LevelInteraction<T> {
  public:
    void OnFinishNeedleStop() override {
        if (StairGrowUpController* stairs = StairGrowUpController::Instance()) stairs->TriggerFinalBoyInteraction();
    }
    bool StoreChosenAction(int actionID) override { return FinalBoyInteraction::StoreChosenAction(actionID); }
    void PlayChosenAction() override { FinalBoyInteraction::PlayChosenAction(); }

  protected:
    /// A run judged a success at the finish with the meter at `meter`: the win sound, the climb
    /// as high as the meter allows, the HUD's finish and the normal walk. False (nothing done)
    /// when the run was already decided.
    bool SucceedOntoTheStairs(float meter) {
        if (!this->DecideSuccess()) return false;
        if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->WinSfx);
        PlayerController::playerProgressValue = meter;
        if (StairGrowUpController* stairs = StairGrowUpController::Instance()) {
            stairs->SetTotalGrowth();
            stairs->TriggerGrowth();
        }
        if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
        if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
        return true;
    }
};

} // namespace game
