#pragma once
// A bundle of cash bills that a magnet attracts: entered while the magnet is on, its bills fly to
// the player one after another, Delay_time apart.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace game {

class MovetoTargetGeneric;

class TriggerControlCashBundle : public engine::Component {
    MS_COMPONENT(TriggerControlCashBundle)
  public:
    /// One mover per bill, disabled until sent.
    std::vector<engine::Ref<MovetoTargetGeneric>> CashMoveToTargets;
    float Delay_time = 0.1f;
    engine::Ref<engine::SceneObject> CashTargetTransform;

    void OnTriggerEnter(engine::Collider& other) override;
    /// Sends the bills to CashTargetTransform.
    void TriggerAction();

  private:
    engine::TimedSequence SendBills();
};

} // namespace game
