/*
 * Free functions through which level controllers reach the sound, meter, player and HUD
 * singletons. Each singleton is looked up at the moment of the call, and the step that needs it is
 * skipped when it is absent. Meter changes go through UpdateSlider, while the gait is set from the
 * meter's value, so RunnerFollowsMeter belongs after the change it should reflect.
 */
#include "game/interaction/LevelSteps.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/kit/EasyFirstPlay.h"
#include "game/movement/PlayerController.h"
#include "game/services/ABTestController.h"

namespace game {

// The pointer to member lets a caller name a clip without holding the manager, as in
// PlaySfx(&SoundManager::FailSfx); the instance is bound here.
void PlaySfx(SoundManager::Clip SoundManager::*clip) {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->*clip);
}

float MeterValue() {
    if (ProgressSliderController* meter = ProgressSliderController::Instance())
        return meter->GetProgressValue();
    return ProgressSliderController::ProgressValue;
}

void SetPlayerBool(const char* name, bool value) {
    if (PlayerController* pc = PlayerController::Instance())
        if (engine::Animator* anim = pc->playerAnimator.Get()) anim->SetBool(name, value);
}

void StopRunner() {
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
}

void StartMeter(const char* title, float added) {
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) {
        meter->UpdateSlider(added);
        meter->SetProgressSliderTitle(title);
    }
}

void AddChoiceToMeter(const engine::SceneObject& taken, const PickUp& pickup, std::string_view owner) {
    if (ProgressSliderController* meter = ProgressSliderController::Instance())
        meter->UpdateSlider(pickup.currentProgressValue);
    // The plus in the format prints the sign of gains as well, so 0.1 reads +0.10.
    engine::Log::Debugf("{}: {} {:+.2f}, meter {:.2f}", owner, taken.Path(), pickup.currentProgressValue,
                        MeterValue());
}

void RunnerFollowsMeter() {
    if (PlayerController* pc = PlayerController::Instance()) pc->ChangeAnimationState(MeterValue());
}

void EaseFirstPlayThreshold(const char* onceKey, float easy, float harder) {
    const LevelManager* lm = LevelManager::Instance();
    // TakeEasyFirstPlay has to stay last: the short circuit means that a run of another variant
    // never reaches it and cannot use up the once-only key.
    if (!lm || lm->currentVarientId != 0 || !TakeEasyFirstPlay(PlayersPrefs::Store(), onceKey)) return;
    if (PlayerController* pc = PlayerController::Instance())
        pc->happyEndThreshold =
            FirstPlayValue(ABTestController::LevelFlowID, easy, harder, pc->happyEndThreshold);
}

void PlayRunnerFailure(const char* playerBool) {
    PlaySfx(&SoundManager::FailSfx);
    SetPlayerBool(playerBool, true);
    StopRunner();
}

// Both parameters are taken by value, so the coroutine keeps its own token across the wait.
engine::DelaySequence FailPanelWithoutRevive(int ms, LevelScope::Token alive) {
    co_await engine::Delay(ms);
    // Tested after the delay, because the run may be cancelled while it passes.
    if (!alive) co_return;
    if (UIController* ui = UIController::Instance()) ui->ShowFailPanel(false);
    PlaySfx(&SoundManager::BadPickUpSfx);
}

} // namespace game
