/*
 * Runs the staircase climb as a count of landings. The owner hands its triggers to OnStairTrigger;
 * Land raises GrowUpCounter towards TotalGrowth and either walks on, sends the player off with a
 * partner, or opens the game at the top. The timed parts run as sequences on the FinaleOwner()
 * component and read currentStairPartner and GrowUpCounter, so both must be set before they start.
 * A StageStop trigger completes the level, while the climb to the top ends by showing the slider
 * panel.
 */
#include "game/levels/stairs/StairFinale.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/StaticState.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/SceneArrayAt.h"
#include "game/levels/stairs/TakeStairsDown.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"

#include <cmath>

namespace game {

// Each fifth of the meter is worth one step: 0.4 * 5 gives 2, and 0.39999 * 5 = 1.99995 still
// gives 2 thanks to the added 0.0001. A meter of 1.0 gives 5 before the cap.
int StairFinale::GrowthForProgress(float progress) {
    // A small tolerance: a meter summed from steps of 0.05 may sit a hair under 0.4.
    int growth = static_cast<int>(std::floor(progress * 5.0f + 1e-4f));
    // A meter of 0.1 comes to 0 and is raised to 1, because Land ignores landings while the total
    // is 0.
    if (growth < 1) growth = 1;
    if (growth > kTopGrowth) growth = kTopGrowth;
    return growth;
}

void StairFinale::SetWalktoNormal(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVertical, kWalkValue);
}

void StairFinale::SetWalktoIdle(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVertical, 0);
}

void StairFinale::ResetChildWalk(engine::Animator* anim) {
    if (!anim) return;
    for (const char* b : {"CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"}) anim->SetBool(b, false);
}

// Clears the four walk flags first, so that one walk is set at a time. A name outside those four
// would be set but not cleared by a later reset.
void StairFinale::SetChildWalk(engine::Animator* anim, const char* walk) {
    ResetChildWalk(anim);
    if (anim) anim->SetBool(walk, true);
}

// True means the tag belongs to the staircase, even when Land ignores the landing; false leaves
// the trigger to the caller.
bool StairFinale::OnStairTrigger(engine::SceneObject& trigger) {
    if (trigger.tag == "FinishInteraction") {
        Land(trigger);
        return true;
    }
    if (trigger.tag == "StageStop") {
        trigger.SetActive(false);
        StartWalkAwayWithPartnerEnd();
        return true;
    }
    return false;
}

// With TotalGrowth 3 below kTopGrowth, landings 1 and 2 show stages 1 and 2 and walk on, and
// landing 3 shows stage 3 and starts the walk-away.
void StairFinale::Land(engine::SceneObject& landing) {
    // Landings count only on the climb: before the finish there is no climb, and past its last
    // step (the walk-away or the top) another landing is not a step.
    if (TotalGrowth <= 0 || GrowUpCounter >= TotalGrowth) return;
    // Switched off so one landing counts once; an ignored landing returns earlier and stays
    // active.
    landing.SetActive(false);
    PlayerController* pc = PlayerController::Instance();
    if (pc) pc->SetWalktoIdle();
    OnLandingPause();

    const int n = ++GrowUpCounter;
    if (n < TotalGrowth) {
        engine::SceneObject* stage = ShowStage(n);
        if (pc) pc->SetWalktoNormal();
        OnLandingWalkOn();
        SetWalktoNormal(AnimatorOf(stage));
    } else if (TotalGrowth < kTopGrowth) {
        ShowStage(n);
        // Stages are indexed by n, stairs and partners by n - 1: a climb of 2 shows stage 2 but
        // uses entry 1 of both other arrays.
        if (TakeStairsDown* down = SceneArrayAt(TakeStairsDowns, TotalGrowth - 1, owner_, "TakeStairsDowns"))
            down->TriggerStairDown();
        // Must be set before the sequence starts, which takes its partner from this field.
        currentStairPartner = SceneArrayAt(StairPartners, n - 1, owner_, "StairPartners");
        StartWalkAwayWithPartner();
    } else {
        // The top shows no new stage, so the figure to stop is the one from the landing before, at
        // n - 1.
        SetWalktoIdle(AnimatorOf(SceneArrayAt(StairGrownUps, n - 1, owner_, "StairGrownUps")));
        StartStairTopChooseXGame();
    }
}

// Hides every stage before showing entry n, so two are not visible together. A missing entry
// returns null, yet the sound still plays.
engine::SceneObject* StairFinale::ShowStage(int n) {
    SetAllActive(StairGrownUps, false);
    if (engine::SceneObject* puff = SceneArrayAt(GrowUpPuffParticles, n, owner_, "GrowUpPuffParticles"))
        puff->SetActive(true);
    engine::SceneObject* stage = SceneArrayAt(StairGrownUps, n, owner_, "StairGrownUps");
    if (stage) stage->SetActive(true);
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->DressChangeSfx);
    return stage;
}

engine::TimedSequence StairFinale::WalkAwayWithPartner() {
    co_await engine::WaitForRealSeconds(timings_.partnerWaits);
    engine::SceneObject* partner = currentStairPartner.Get();
    if (partner)
        if (auto* mover = partner->GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(true);
    SetWalktoNormal(AnimatorOf(partner));
    co_await engine::WaitForRealSeconds(timings_.partnerWalks);

    // Read again because the partner may have gone during the wait.
    partner = currentStairPartner.Get();
    if (partner) {
        // The mover stops before the partner is attached to the owner, otherwise it would keep
        // steering the partner on its own while the owner carries it along.
        if (auto* mover = partner->GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(false);
        partner->SetParent(&FinaleOwner().GetObject(), true);
        partner->SetLocalRotation(engine::Quat{});
    }
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
    SetWalktoNormal(AnimatorOf(SceneArrayAt(StairGrownUps, GrowUpCounter, owner_, "StairGrownUps")));
    co_await engine::WaitForRealSeconds(timings_.pairWalks);

    // Once the follow component is off, the pair walks on without the camera.
    if (engine::SceneObject* cam = MainCamera())
        if (auto* follow = cam->GetComponent<CameraManagerRunner>()) follow->SetEnabled(false);
}

engine::TimedSequence StairFinale::WalkAwayWithPartnerEnd() {
    co_await engine::WaitForRealSeconds(0.6);
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

// The main camera is off for the 6 seconds of the choices view and is turned back on only further
// down in this sequence, so it must run on past that wait. The panel waits another 0.25 s after
// the switch back.
engine::TimedSequence StairFinale::StairTopChooseXGame() {
    SetActive(Stair4XToOff, false);
    SetMainCameraEnabled(false);
    SetActive(ChoicesShowCam, true);
    co_await engine::WaitForRealSeconds(6.0);
    SetMainCameraEnabled(true);
    SetActive(ChoicesShowCam, false);
    co_await engine::WaitForRealSeconds(0.25);
    if (UIController* ui = UIController::Instance()) SetActive(ui->XFinishSliderPanel, true);
}

void StairFinale::StartWalkAwayWithPartner() {
    FinaleOwner().StartSequence(WalkAwayWithPartner(), "WalkAwayWithPartner");
}
void StairFinale::StartWalkAwayWithPartnerEnd() {
    FinaleOwner().StartSequence(WalkAwayWithPartnerEnd(), "WalkAwayWithPartnerEnd");
}
void StairFinale::StartStairTopChooseXGame() {
    FinaleOwner().StartSequence(StairTopChooseXGame(), "StairTopChooseXGame");
}

// Detaches the boy from his parent, then enables his scene before his capsule: the scene's
// OnEnable sets TakeTriggersNow, and contacts before that are ignored.
void StairFinale::TriggerFinalBoyInteraction() {
    engine::SceneObject* boy = FinalAdultBoy.Get();
    if (!boy) return;
    boy->SetParent(nullptr, true);
    if (auto* scene = boy->GetComponent<FinalBoyInteraction>()) scene->SetEnabled(true);
    if (auto* capsule = boy->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
}

// Checks array lengths only and reports each short array, so one call can add up to four lines.
void StairFinale::AddStairProblems(std::vector<std::string>& problems) const {
    CheckMinLength(TakeStairsDowns, kMinTakeStairsDowns, owner_, "TakeStairsDowns", problems);
    CheckMinLength(StairGrownUps, kMinStairGrownUps, owner_, "StairGrownUps", problems);
    CheckMinLength(GrowUpPuffParticles, kMinPuffs, owner_, "GrowUpPuffParticles", problems);
    CheckMinLength(StairPartners, kMinStairPartners, owner_, "StairPartners", problems);
}

MS_STATIC_RESET(StairFinale, [] { StairFinale::InputVertical = "InputVertical"; });

} // namespace game
