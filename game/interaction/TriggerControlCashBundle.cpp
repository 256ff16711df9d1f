/*
 * Aims every bill's mover at the player, then enables the movers one by one from a timed sequence.
 */
#include "game/interaction/TriggerControlCashBundle.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/movement/MovetoTargetGeneric.h"

namespace game {

void TriggerControlCashBundle::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    // Without the magnet the bundle stays where it is, also if the magnet comes while inside.
    if (!PlayerInteractionController::MagnetActive) return;
    // Set before TriggerAction, which copies it into each mover.
    CashTargetTransform = &other.GetObject();
    TriggerAction();
}

void TriggerControlCashBundle::TriggerAction() {
    for (auto& mover : CashMoveToTargets)
        if (MovetoTargetGeneric* m = mover.Get()) m->target = CashTargetTransform;
    // All movers have their target by now, so none is enabled without one having been assigned.
    StartSequence(SendBills(), "SendBills");
}

engine::TimedSequence TriggerControlCashBundle::SendBills() {
    // The first bill waits too: with a delay of 0.1 and three bills they start after about 0.1,
    // 0.2 and 0.3 seconds.
    co_await engine::WaitForSeconds(Delay_time);
    for (size_t i = 0; i < CashMoveToTargets.size(); ++i) {
        if (MovetoTargetGeneric* m = CashMoveToTargets[i].Get()) m->SetEnabled(true);
        co_await engine::WaitForSeconds(Delay_time);
    }
}

MS_REGISTER(TriggerControlCashBundle) {
    r.MS_FIELD(CashMoveToTargets)
        .MS_FIELD(Delay_time)
        .MS_FIELD(CashTargetTransform)
        .MS_METHOD(TriggerAction);
}

} // namespace game
