/*
 * Begins the climb of the finishing staircase and passes the triggers met on it to the shared
 * finale. The caller fixes the growth from the player's meter first, then starts the climb, which
 * gives the player the stair speed and, where set, another animator controller, and turns the
 * speed effects off. TakeTrigger links the two halves: until the climb has begun, trigger entries
 * are dropped.
 */
#include "game/levels/stairs/StairGrowUpController.h"

#include "engine/anim/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SceneRenderers.h"
#include "game/movement/PlayerController.h"

namespace game {

void StairGrowUpController::Start() { TakeTrigger = false; }

void StairGrowUpController::SetTotalGrowth() {
    // playerProgressValue must be written before this runs, as SucceedOntoTheStairs does; a meter
    // of 0.5 gives floor(2.5) = 2 steps.
    TotalGrowth = GrowthForProgress(PlayerController::playerProgressValue);
}

void StairGrowUpController::TriggerGrowth() {
    PlayerController* pc = PlayerController::Instance();
    if (pc) {
        if (engine::Animator* anim = pc->playerAnimator.Get())
            if (!NormalRunnerAnimator.empty()) anim->SetController(NormalRunnerAnimator);
        pc->SetWalkSpeed(kStairWalkSpeed);
    }
    // What differs between the levels that climb here is scene data of this component.
    if (ChildUsesPlayerAnimator) {
        // The child climbing is the player's own character: the walk bools go to its animator.
        if (pc && pc->playerAnimator) BabyAnimator = pc->playerAnimator;
        SetBabyWalktoNormal();
    }
    if (RunnerWalksOnAtStart && pc) pc->SetWalktoNormal();
    if (engine::SceneObject* vfx = SpeedVfx.Get()) vfx->SetActive(false);
    if (engine::TrailRenderer* trail = SpeedTrailEffect.Get()) trail->SetEnabled(false);
    // From here on OnTriggerEnter lets landings through, even when no PlayerController was found.
    TakeTrigger = true;
}

void StairGrowUpController::OnTriggerEnter(engine::Collider& other) {
    if (!TakeTrigger) return;
    engine::SceneObject& o = other.GetObject();
    // An object already switched off no longer counts as a landing; tags are sorted out in
    // OnStairTrigger.
    if (!o.ActiveInHierarchy()) return;
    OnStairTrigger(o);
}

void StairGrowUpController::ResetAllBabyBools() { ResetChildWalk(BabyAnimator.Get()); }
void StairGrowUpController::SetBabyWalktoNormal() { SetChildWalk(BabyAnimator.Get(), "NormalWalk"); }

std::vector<std::string> StairGrowUpController::SceneDataProblems() const {
    std::vector<std::string> problems;
    AddStairProblems(problems);
    return problems;
}

MS_REGISTER(StairGrowUpController) {
    r.MS_FIELD(NormalRunnerAnimator);
    RegisterStairFinale(r);
    r.MS_FIELD(SpeedVfx)
        .MS_FIELD(SpeedTrailEffect)
        .MS_FIELD(TakeTrigger)
        .MS_FIELD(BabyAnimator)
        .MS_FIELD(ChildUsesPlayerAnimator)
        .MS_FIELD(RunnerWalksOnAtStart)
        .Static("InputVertical", &StairFinale::InputVertical)
        .MS_STATIC(_instance)
        .MS_METHOD(SetTotalGrowth)
        .MS_METHOD(TriggerGrowth)
        .MS_METHOD(ResetAllBabyBools)
        .MS_METHOD(SetBabyWalktoNormal);
}

MS_STATIC_RESET(StairGrowUpController, [] { StairGrowUpController::_instance = {}; });

} // namespace game
