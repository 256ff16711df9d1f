/*
 * Passes a swinging needle's current multiplier on to the code that uses it: one handler just
 * stores it, the other also updates the level-complete screen when one exists.
 */
#include "game/core/SetNeedleX.h"

#include "engine/data/Registry.h"
#include "game/core/LevelCompleteController.h"
#include "game/levels/kit/FinishNeedle.h"

namespace game {

void SetNeedleX::SetNeedleXValue(int val) { FinishNeedle::stop = val; }

void SetNeedleX::SetRewardMultiplierNeedleXValue(int val) {
    LevelCompleteController::rewardMultiplier = val;
    if (LevelCompleteController* screen = LevelCompleteController::Instance())
        screen->SetMultipliedCashVal(val);
}

MS_REGISTER(SetNeedleX) {
    r.MS_METHOD(SetNeedleXValue)
        .MS_METHOD(SetRewardMultiplierNeedleXValue);
}

} // namespace game
