/*
 * Runs the escalator ride as two sequences joined by isClimbing. An offer trigger records the
 * launch; the reward call then checks it, sets the flag, turns steering off and starts the
 * boarding, which saves the walk speed before lowering it. The magnet trigger starts the second
 * sequence, which gives back speed and steering and clears the flag last. Singletons are tested
 * for null where they are used, so a missing one skips its step.
 */
#include "game/interaction/EscalatorInteractionController.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/HapticFeedback.h"
#include "game/core/SoundManager.h"
#include "game/interaction/EscalatorLaunch.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/RideHelpers.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/movement/runnerController.h"

namespace game {

void EscalatorInteractionController::Start() { isClimbing = false; }

void EscalatorInteractionController::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    if (!o.ActiveInHierarchy()) return;
    if (o.tag == "Escalator") {
        OnEscalatorOffer(o);
    } else if (o.tag == "FreeMagnet") {
        // Hidden before the sequence starts, so a further contact with the same magnet fails the
        // active check above and grants nothing.
        o.SetActive(false);
        StartAwardMagnet_ResumeOnTop();
    }
}

void EscalatorInteractionController::StartEscalatorClimb() { StartSequence(EscalatorClimb(), "EscalatorClimb"); }

void EscalatorInteractionController::StartAwardMagnet_ResumeOnTop() {
    StartSequence(AwardMagnet_ResumeOnTop(), "AwardMagnet_ResumeOnTop");
}

void EscalatorInteractionController::OnEscalatorOffer(engine::SceneObject& offer) {
    currentEscalatorLaunch = TakeRideOffer<EscalatorLaunch>(offer, RewardedAdType::Escalator,
                                                            "EscalatorInteractionController", "EscalatorLaunch");
}

void EscalatorInteractionController::GiveEscalatorReward() {
    // The flag is set only past this test, so a refused reward changes nothing.
    if (isClimbing || !currentEscalatorLaunch || !RideAllowed()) return;
    isClimbing = true;
    if (SteerController* steer = SteerController::Instance()) steer->DisableSteerControl();
    StartEscalatorClimb();
}

engine::TimedSequence EscalatorInteractionController::EscalatorClimb() {
    PlayerController* player = PlayerController::Instance();
    if (player)
        if (runnerController* runner = player->runnerController.Get()) normalPlayerSpeed = runner->freeSpeed.walkSpeed;
    // Must follow the save above: with a walk speed of 6 and ClimbSpeed 2, the other order would
    // store 2 and the runner would stay slow after the top.
    if (player) player->SetWalkSpeed(ClimbSpeed);
    if (EscalatorLaunch* launch = currentEscalatorLaunch.Get()) {
        if (engine::SceneObject* platform = launch->EscalatorPlatform.Get()) platform->SetActive(true);
        PutRiderAt(GetObject(), launch->PlayerBoardPosition.Get());
    }
    co_await engine::WaitForSeconds(kBoardWait);
    HapticFeedback::Generate(HapticKind::LightImpact);
}

engine::TimedSequence EscalatorInteractionController::AwardMagnet_ResumeOnTop() {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->GoodPickUpSfx);
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->GiveMagnetReward();
    // Only a climb took the speed and the steering away; a runner that got here some other way
    // keeps both as they are.
    if (!isClimbing) co_return;
    co_await engine::WaitForSeconds(kBoardWait);
    SteerController* steer = SteerController::Instance();
    auto* mover = steer ? steer->GetComponent<MovetoTargetGeneric>() : nullptr;
    // The mover belongs to the steering object, so its lerp time is set to 0.5 s for the centring
    // and to 1 s afterwards, whatever it held before.
    if (mover) mover->timeToLerp = kCentreTime;
    if (steer) steer->TakeMeToCenter();
    // Waits as long as the centring is set to take; steering comes back only then, so the player
    // cannot steer against it.
    co_await engine::WaitForSeconds(kCentreTime);
    PlayerController* player = PlayerController::Instance();
    if (player) player->SetWalkSpeed(normalPlayerSpeed);
    // Looked up afresh, since the steering object may have gone during the wait.
    steer = SteerController::Instance();
    if (steer) steer->EnableSteerControl();
    mover = steer ? steer->GetComponent<MovetoTargetGeneric>() : nullptr;
    if (mover) mover->timeToLerp = kSteerLerpTime;
    if (player) player->ChangeAnimationState(RideMeterValue());
    // Cleared last, so a reward arriving during the centring is still refused and cannot save the
    // climb speed.
    isClimbing = false;
}

MS_STATIC_RESET(EscalatorInteractionController, [] { EscalatorInteractionController::_instance = {}; });

MS_REGISTER(EscalatorInteractionController) {
    // The two sequence names are bound to the Start wrappers, so a call by name runs the sequence
    // through StartSequence.
    r.MS_FIELD(ClimbSpeed)
        .MS_STATE(currentEscalatorLaunch)
        .MS_STATE(normalPlayerSpeed)
        .MS_STATE(isClimbing)
        .MS_METHOD(GiveEscalatorReward)
        .Method("EscalatorClimb", &EscalatorInteractionController::StartEscalatorClimb)
        .Method("AwardMagnet_ResumeOnTop", &EscalatorInteractionController::StartAwardMagnet_ResumeOnTop);
}

} // namespace game
