#pragma once
// Receives the animation events of a swinging needle. Each zone of the swing carries an event
// with its multiplier, so the value under the needle is always current:
//   - the finish needle of the level HUD calls SetNeedleXValue (zones 2, 3 and 5);
//   - the reward needle of the level-complete screen calls SetRewardMultiplierNeedleXValue.

#include "engine/core/Component.h"

namespace game {

class SetNeedleX : public engine::Component {
    MS_COMPONENT(SetNeedleX)
  public:
    /// The finish needle: FinishNeedle::stop = val.
    void SetNeedleXValue(int val);
    /// The reward needle: LevelCompleteController.rewardMultiplier = val and the multiplied
    /// cash text follows.
    void SetRewardMultiplierNeedleXValue(int val);
};

} // namespace game
