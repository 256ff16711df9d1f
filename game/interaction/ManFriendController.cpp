/*
 * Each trigger starts a timed sequence that waits a random moment and then sets one animator bool.
 * The failure sequence goes on to detach the bouquet, turn it into a moving physics body and throw
 * it. References are resolved after the waits, not before, since their objects may be gone by
 * then.
 */
#include "game/interaction/ManFriendController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ManFriendController::TriggerFinishSuccess() { StartSequence(FinishInteractionWin(), "FinishInteractionWin"); }

void ManFriendController::TriggerFinishFail() { StartSequence(FinishInteractionFail(), "FinishInteractionFail"); }

engine::TimedSequence ManFriendController::FinishInteractionWin() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinReactDelay, kMaxReactDelay));
    if (engine::Animator* anim = manFriendAnimator.Get()) anim->SetBool(Love, true);
}

engine::TimedSequence ManFriendController::FinishInteractionFail() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinReactDelay, kMaxReactDelay));
    if (engine::Animator* anim = manFriendAnimator.Get()) anim->SetBool(Shame, true);
    // Counted from the shame pose, not from the trigger: after a reaction delay of 0.3 seconds the
    // throw comes at 1.05 seconds.
    co_await engine::WaitForSeconds(kShameToThrow);
    engine::SceneObject* bouquet = Bouquet.Get();
    if (!bouquet) co_return;
    bouquet->SetParent(nullptr, true);
    // A bouquet that already has a body is thrown with it: one object must not get two.
    engine::Rigidbody* body = bouquet->GetComponent<engine::Rigidbody>();
    if (!body) body = bouquet->AddComponent<engine::Rigidbody>();
    // Must be cleared before AddForce, since a kinematic body does not respond to forces.
    body->isKinematic = false;
    body->useGravity = true;
    bouquetRB = body;
    body->AddForce(GetObject().Forward() * kThrowImpulse, engine::ForceMode::Impulse);
}

// The two sequence names are bound to the triggers, so calling one by name starts the sequence and
// does not merely create it.
MS_REGISTER(ManFriendController) {
    r.MS_FIELD(manFriendAnimator)
        .MS_FIELD(Bouquet)
        .MS_FIELD(bouquetRB)
        .MS_STATIC(Shame)
        .MS_STATIC(Love)
        .MS_METHOD(TriggerFinishSuccess)
        .MS_METHOD(TriggerFinishFail)
        .Method("FinishInteractionWin", &ManFriendController::TriggerFinishSuccess)
        .Method("FinishInteractionFail", &ManFriendController::TriggerFinishFail);
}

// These strings are shared by every instance, so a changed value would outlast its object; keep
// the values equal to the header's initialisers.
MS_STATIC_RESET(ManFriendController, [] {
    ManFriendController::Shame = "shame";
    ManFriendController::Love = "love";
});

} // namespace game
