#include "game/levels/stairs/StairGrowUpController.h"

#include "engine/anim/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderers.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/SceneArrayAt.h"
#include "game/levels/stairs/TakeStairsDown.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kOwner = "StairGrowUpController";

engine::SceneObject* MainCamera() {
    LevelManager* lm = LevelManager::Instance();
    return lm ? lm->MainCamera.Get() : nullptr;
}

void SetMainCameraEnabled(bool on) {
    if (engine::SceneObject* cam = MainCamera())
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->SetEnabled(on);
}

engine::Animator* AnimatorOf(engine::SceneObject* o) {
    return o ? o->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

} // namespace

int StairGrowUpController::GrowthForProgress(float progress) {
    // A small tolerance: a meter summed from steps of 0.05 may sit a hair under 0.4.
    int growth = static_cast<int>(std::floor(progress * 5.0f + 1e-4f));
    if (growth < 1) growth = 1;
    if (growth > kTopGrowth) growth = kTopGrowth;
    return growth;
}

void StairGrowUpController::Start() { TakeTrigger = false; }

void StairGrowUpController::SetTotalGrowth() {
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
    TakeTrigger = true;
}

void StairGrowUpController::OnTriggerEnter(engine::Collider& other) {
    if (!TakeTrigger) return;
    engine::SceneObject& o = other.GetObject();
    if (!o.ActiveInHierarchy()) return;
    PlayerController* pc = PlayerController::Instance();
    if (o.tag == "FinishInteraction") {
        // A landing past the end of the climb (the walk-away or the top) is not another step.
        if (GrowUpCounter >= TotalGrowth) return;
        o.SetActive(false);
        if (pc) pc->SetWalktoIdle();
        const int n = ++GrowUpCounter;
        auto showStage = [&] {
            for (auto& stage : StairGrownUps)
                if (engine::SceneObject* s = stage.Get()) s->SetActive(false);
            if (engine::SceneObject* puff = SceneArrayAt(GrowUpPuffParticles, n, kOwner, "GrowUpPuffParticles"))
                puff->SetActive(true);
            engine::SceneObject* stage = SceneArrayAt(StairGrownUps, n, kOwner, "StairGrownUps");
            if (stage) stage->SetActive(true);
            if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->DressChangeSfx);
            return stage;
        };
        if (n < TotalGrowth) {
            engine::SceneObject* stage = showStage();
            if (pc) pc->SetWalktoNormal();
            SetWalktoNormal(AnimatorOf(stage));
        } else if (TotalGrowth < kTopGrowth) {
            showStage();
            if (TakeStairsDown* down = SceneArrayAt(TakeStairsDowns, TotalGrowth - 1, kOwner, "TakeStairsDowns"))
                down->TriggerStairDown();
            currentStairPartner = SceneArrayAt(StairPartners, n - 1, kOwner, "StairPartners");
            StartWalkAwayWithPartner();
        } else {
            SetWalktoIdle(AnimatorOf(SceneArrayAt(StairGrownUps, n - 1, kOwner, "StairGrownUps")));
            StartStairTopChooseXGame();
        }
    } else if (o.tag == "StageStop") {
        o.SetActive(false);
        StartWalkAwayWithPartnerEnd();
    }
}

engine::TimedSequence StairGrowUpController::WalkAwayWithPartner() {
    co_await engine::WaitForRealSeconds(1.0);
    engine::SceneObject* partner = currentStairPartner.Get();
    MovetoTargetGeneric* mover = partner ? partner->GetComponent<MovetoTargetGeneric>() : nullptr;
    if (mover) mover->SetEnabled(true);
    SetWalktoNormal(AnimatorOf(partner));
    co_await engine::WaitForRealSeconds(1.2);
    partner = currentStairPartner.Get();
    if (mover && partner) mover->SetEnabled(false);
    if (partner) {
        partner->SetParent(&GetObject(), true);
        partner->SetLocalRotation(engine::Quat{});
    }
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
    SetWalktoNormal(AnimatorOf(SceneArrayAt(StairGrownUps, GrowUpCounter, kOwner, "StairGrownUps")));
    co_await engine::WaitForRealSeconds(2.25);
    if (engine::SceneObject* cam = MainCamera())
        if (auto* follow = cam->GetComponent<CameraManagerRunner>()) follow->SetEnabled(false);
}

engine::TimedSequence StairGrowUpController::WalkAwayWithPartnerEnd() {
    co_await engine::WaitForRealSeconds(0.6);
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

engine::TimedSequence StairGrowUpController::StairTopChooseXGame() {
    if (engine::SceneObject* off = Stair4XToOff.Get()) off->SetActive(false);
    SetMainCameraEnabled(false);
    if (engine::SceneObject* cam = ChoicesShowCam.Get()) cam->SetActive(true);
    co_await engine::WaitForRealSeconds(6.0);
    SetMainCameraEnabled(true);
    if (engine::SceneObject* cam = ChoicesShowCam.Get()) cam->SetActive(false);
    co_await engine::WaitForRealSeconds(0.25);
    if (UIController* ui = UIController::Instance())
        if (engine::SceneObject* panel = ui->XFinishSliderPanel.Get()) panel->SetActive(true);
}

void StairGrowUpController::StartWalkAwayWithPartner() {
    StartSequence(WalkAwayWithPartner(), "WalkAwayWithPartner");
}
void StairGrowUpController::StartWalkAwayWithPartnerEnd() {
    StartSequence(WalkAwayWithPartnerEnd(), "WalkAwayWithPartnerEnd");
}
void StairGrowUpController::StartStairTopChooseXGame() {
    StartSequence(StairTopChooseXGame(), "StairTopChooseXGame");
}

void StairGrowUpController::TriggerFinalBoyInteraction() {
    engine::SceneObject* boy = FinalAdultBoy.Get();
    if (!boy) return;
    boy->SetParent(nullptr, true);
    if (auto* scene = boy->GetComponent<FinalBoyInteraction>()) scene->SetEnabled(true);
    if (auto* capsule = boy->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
}

void StairGrowUpController::SetWalktoNormal(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVertical, 1.25f);
}
void StairGrowUpController::SetWalktoIdle(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVertical, 0);
}

void StairGrowUpController::ResetAllBabyBools() {
    engine::Animator* anim = BabyAnimator.Get();
    if (!anim) return;
    for (const char* b : {"CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"}) anim->SetBool(b, false);
}

void StairGrowUpController::SetBabyWalktoNormal() {
    ResetAllBabyBools();
    if (engine::Animator* anim = BabyAnimator.Get()) anim->SetBool("NormalWalk", true);
}

std::vector<std::string> StairGrowUpController::SceneDataProblems() const {
    std::vector<std::string> problems;
    CheckMinLength(TakeStairsDowns, kMinTakeStairsDowns, kOwner, "TakeStairsDowns", problems);
    CheckMinLength(StairGrownUps, kMinStairGrownUps, kOwner, "StairGrownUps", problems);
    CheckMinLength(GrowUpPuffParticles, kMinPuffs, kOwner, "GrowUpPuffParticles", problems);
    CheckMinLength(StairPartners, kMinStairPartners, kOwner, "StairPartners", problems);
    return problems;
}

MS_REGISTER(StairGrowUpController) {
    r.MS_FIELD(NormalRunnerAnimator)
        .MS_STATE(GrowUpCounter)
        .MS_FIELD(TotalGrowth)
        .MS_FIELD(TakeStairsDowns)
        .MS_FIELD(StairGrownUps)
        .MS_FIELD(GrowUpPuffParticles)
        .MS_FIELD(StairPartners)
        .MS_FIELD(ChoicesShowCam)
        .MS_FIELD(currentStairPartner)
        .MS_FIELD(FinalAdultBoy)
        .MS_FIELD(Stair4XToOff)
        .MS_FIELD(SpeedVfx)
        .MS_FIELD(SpeedTrailEffect)
        .MS_FIELD(TakeTrigger)
        .MS_FIELD(BabyAnimator)
        .MS_FIELD(ChildUsesPlayerAnimator)
        .MS_FIELD(RunnerWalksOnAtStart)
        .MS_STATIC(InputVertical)
        .MS_STATIC(_instance)
        .MS_METHOD(SetTotalGrowth)
        .MS_METHOD(TriggerGrowth)
        .MS_METHOD(TriggerFinalBoyInteraction)
        .Method("WalkAwayWithPartner", &StairGrowUpController::StartWalkAwayWithPartner)
        .Method("WalkAwayWithPartnerEnd", &StairGrowUpController::StartWalkAwayWithPartnerEnd)
        .Method("StairTopChooseXGame", &StairGrowUpController::StartStairTopChooseXGame)
        .MS_METHOD(ResetAllBabyBools)
        .MS_METHOD(SetBabyWalktoNormal)
        .MS_STATIC_METHOD(GrowthForProgress);
    // The arrays the staircase indexes; the asset checker holds scenes to them.
    r.MinLength("TakeStairsDowns", StairGrowUpController::kMinTakeStairsDowns)
        .MinLength("StairGrownUps", StairGrowUpController::kMinStairGrownUps)
        .MinLength("GrowUpPuffParticles", StairGrowUpController::kMinPuffs)
        .MinLength("StairPartners", StairGrowUpController::kMinStairPartners);
}

MS_STATIC_RESET(StairGrowUpController, [] {
    StairGrowUpController::InputVertical = "InputVertical";
    StairGrowUpController::_instance = {};
});

} // namespace game
