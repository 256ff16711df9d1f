#include "game/movement/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "game/movement/runnerController.h"

namespace game {

void PlayerController::Awake() {
    // Convenience for rigs that leave them unset: the character's own components.
    if (!runnerController) runnerController = GetComponentInChildren<::game::runnerController>(true);
    if (!playerAnimator) playerAnimator = GetComponentInChildren<engine::Animator>(true);
}

void PlayerController::Start() {
    // Every level starts standing; the first steering input starts the walk.
    runnerForwardValue = kIdle;
}

void PlayerController::SetWalktoIdle() {
    runnerForwardValue = kIdle;
}

void PlayerController::SetWalktoSad() {
    runnerForwardValue = kSadWalk;
}

void PlayerController::SetWalktoNormal() {
    runnerForwardValue = kNormalWalk;
}

void PlayerController::SetWalktoHappy() {
    runnerForwardValue = kHappyWalk;
}

void PlayerController::SetRunnerForward(float val) {
    runnerForwardValue = val;
}

void PlayerController::ChangeAnimationState(float playerProgress) {
    // The normal-walk bound stays at 0.3 whatever the threshold: with a threshold below 0.3,
    // everything at or above the threshold is happy.
    if (playerProgress >= happyEndThreshold)
        runnerForwardValue = kHappyWalk;
    else if (playerProgress >= kNormalWalkFrom)
        runnerForwardValue = kNormalWalk;
    else
        runnerForwardValue = kSadWalk;
}

void PlayerController::SetWalkSpeed(float val) {
    if (::game::runnerController* runner = runnerController.Get()) {
        runner->freeSpeed.walkSpeed = val;
        runner->freeSpeed.runSpeed = val;
        runner->freeSpeed.sprintSpeed = val;
    }
}

MS_STATIC_RESET(PlayerController, [] {
    PlayerController::_instance = {};
    PlayerController::runnerForwardValue = 0;
    PlayerController::playerProgressValue = 0;
});

MS_REGISTER(PlayerController) {
    r.MS_STATIC(runnerForwardValue)
        .MS_FIELD(runnerController)
        .MS_STATIC(playerProgressValue)
        .MS_FIELD(playerAnimator)
        .MS_FIELD(happyEndThreshold)
        .MS_METHOD(SetWalktoIdle)
        .MS_METHOD(SetWalktoSad)
        .MS_METHOD(SetWalktoNormal)
        .MS_METHOD(SetWalktoHappy)
        .MS_METHOD(SetRunnerForward)
        .MS_METHOD(ChangeAnimationState)
        .MS_METHOD(SetWalkSpeed);
}

} // namespace game
