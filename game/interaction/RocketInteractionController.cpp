/*
 * Runs a rocket ride in two halves. GiveRocketReward boards a copy of the model, switches cameras,
 * then freezes the character and parks it at the landing place; the RocketFlight sequence waits
 * out the flight and undoes this in turn. currentRocketLaunch links the offer, the reward and the
 * sequence, and isFlying spans the ride so that a second reward cannot disturb the saved state.
 */
#include "game/interaction/RocketInteractionController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/HapticFeedback.h"
#include "game/interaction/RideHelpers.h"
#include "game/interaction/RocketLaunch.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"

namespace game {

namespace {

void Place(engine::SceneObject& o, const engine::Ref<engine::SceneObject>& at) {
    if (const engine::SceneObject* p = at.Get()) o.SetPositionAndRotation(p->Position(), p->Rotation());
}

engine::Rigidbody* BodyOf(engine::SceneObject& character) { return character.GetComponentInParent<engine::Rigidbody>(); }

} // namespace

void RocketInteractionController::Start() { isFlying = false; }

void RocketInteractionController::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    if (!o.ActiveInHierarchy() || o.tag != "Rocket") return;
    OnRocketOffer(o);
}

void RocketInteractionController::OnRocketOffer(engine::SceneObject& offer) {
    // An offer without a launch stores null here, which also replaces an earlier launch, so a
    // later reward gives no ride.
    currentRocketLaunch =
        TakeRideOffer<RocketLaunch>(offer, RewardedAdType::Rocket, "RocketInteractionController", "RocketLaunch");
}

void RocketInteractionController::GiveRocketReward() {
    RocketLaunch* launch = currentRocketLaunch.Get();
    // The level is asked again at reward time, because the run may have been decided since the
    // offer was touched.
    if (isFlying || !launch || !RideAllowed()) return;
    isFlying = true;
    engine::SceneObject& self = GetObject();
    if (PlayerController* player = PlayerController::Instance()) player->SetWalktoIdle();
    if (SteerController* steer = SteerController::Instance()) steer->DisableSteerControl();
    // Boarding comes before the copy is made, since the copy takes its world pose from the model,
    // which moves with the character.
    Place(self, launch->PlayerBoardPosition);

    if (engine::SceneObject* model = PlayerWalking.Get()) {
        engine::SceneObject* seat = launch->RocketFlightParent.Get();
        engine::SceneObject* copy = engine::Instantiate(*model, seat, model->Position(), model->Rotation());
        PlayerRocketRiding = copy;
        SetActive(launch->RocketFlight, true);
        if (engine::Animator* animator = AnimatorOf(copy)) {
            animator->SetEnabled(true);
            if (!RocketRideAnimatorController.empty()) animator->SetController(RocketRideAnimatorController);
        }
        // Hidden only after copying, so the copy is taken from a visible model.
        model->SetActive(false);
    } else {
        SetActive(launch->RocketFlight, true);
    }

    SetMainCameraEnabled(false);
    SetActive(launch->RocketFlightAnim, true);

    if (engine::Rigidbody* body = BodyOf(self)) {
        // Saved before freezing. The isFlying guard matters here: a second pass would store the
        // frozen constraints and the landing would restore those.
        origionalConstraints = body->constraints;
        body->constraints = engine::kFreezeAll;
    }
    // The character moves on to the landing place at once, while the copy stays with the rocket.
    Place(self, launch->PlayerLandPosition);
    SetActive(launch->LandPlatform, true);
    StartRocketFlight();
}

void RocketInteractionController::StartRocketFlight() { StartSequence(RocketFlight(), "RocketFlight"); }

engine::TimedSequence RocketInteractionController::RocketFlight() {
    co_await engine::WaitForSeconds(kLiftOffWait);
    HapticFeedback::Generate(HapticKind::LightImpact);
    // The launch is fetched again after each wait, as it may have been destroyed meanwhile; the
    // rest of the landing runs without it.
    if (RocketLaunch* launch = currentRocketLaunch.Get())
        if (engine::Animator* flight = launch->RocketFlightAnimator.Get()) flight->Play(RocketLaunch::kFlightState);
    co_await engine::WaitForSeconds(kFlightTime);

    engine::SceneObject& self = GetObject();
    if (RocketLaunch* launch = currentRocketLaunch.Get()) {
        // Detached with its world pose kept before the flight group is hidden, otherwise the
        // landed rocket would vanish with the group.
        if (engine::SceneObject* mesh = launch->RocketMesh.Get()) mesh->SetParent(nullptr, true);
        SetActive(launch->RocketFlight, false);
        SetActive(launch->LandPuffParticles, true);
    }
    if (engine::Rigidbody* body = BodyOf(self)) body->constraints = origionalConstraints;
    SetActive(PlayerWalking, true);

    const engine::Vec3 p = self.LocalPosition();
    // Local x becomes 0, the centre line, and the height rises by the drop: a local y of 1 becomes
    // 1.55.
    self.SetLocalPosition({0, p.y + kLandingDrop, p.z});

    SetMainCameraEnabled(true);
    if (RocketLaunch* launch = currentRocketLaunch.Get()) SetActive(launch->RocketFlightAnim, false);
    if (SteerController* steer = SteerController::Instance()) steer->EnableSteerControl();
    if (PlayerController* player = PlayerController::Instance()) player->ChangeAnimationState(RideMeterValue());
    // Cleared last, so a reward is refused until control and gait are back.
    isFlying = false;
}

MS_STATIC_RESET(RocketInteractionController, [] { RocketInteractionController::_instance = {}; });

MS_REGISTER(RocketInteractionController) {
    r.MS_FIELD(PlayerWalking)
        .MS_FIELD(RocketRideAnimatorController)
        .MS_STATE(PlayerRocketRiding)
        .MS_STATE(currentRocketLaunch)
        .MS_STATE(origionalConstraints)
        .MS_STATE(isFlying)
        .MS_METHOD(GiveRocketReward)
        .Method("RocketFlight", &RocketInteractionController::StartRocketFlight);
}

} // namespace game
