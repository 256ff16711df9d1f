/*
 * Runs the finale of a level, from judging the stored meter to completing or failing it. Waking
 * the stage stops the run, its first frame fixes the outcome, and the stage trigger starts a chain
 * of timed sequences that read that outcome. The happy branch ends in one action, drawn here or
 * handed in through the static functions; the unhappy branch ends in the fail panel. Three private
 * flags keep the judgement, the ending and the action from happening twice. The action id is
 * static, so it can be stored without holding the stage.
 */
#include "game/levels/bridestage/BrideMakeOverFinishController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/kit/LevelController.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "game/services/ReportLevelProgress.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/SceneDataCheck.h"

namespace game {

namespace {

constexpr const char* kOwner = "BrideMakeOverFinishController";

// Does nothing when the reference is empty, so a missing animator costs one pose and not the whole
// ending.
void SetBool(const engine::Ref<engine::Animator>& anim, const std::string& name, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

// Gives null both for an empty reference and for an object without children, so callers need one
// test for either case.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& o) {
    engine::SceneObject* obj = o.Get();
    return obj && !obj->Children().empty() ? obj->Children().front().get() : nullptr;
}

} // namespace

// [SECTION] Activation and first frame

void BrideMakeOverFinishController::Awake() {
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
}

void BrideMakeOverFinishController::Start() {
    JudgeEnding();
}

// Called from Start and again from TriggerFinishInteraction, whichever comes first. The flag is
// set before the meter is read, so a later change of the meter cannot turn an ending that has
// already been announced to the level.
void BrideMakeOverFinishController::JudgeEnding() {
    if (judged_) return;
    judged_ = true;
    PlayerController* pc = PlayerController::Instance();
    if (pc) playerAnimator = pc->playerAnimator;
    // Without a player controller the stage still judges, against 0.6, and leaves out the walk
    // change and the player's animator.
    const float threshold = pc ? pc->happyEndThreshold : 0.6f;
    happyEnd = ProgressMeter::Reaches(PlayerController::playerProgressValue, threshold);
    // Cached here for the field-of-view blend; MoveCameraToEnding relies on the judgement having
    // run before it.
    if (engine::SceneObject* cam = MainCamera.Get()) MainCamComponent = cam->GetComponent<engine::Camera>();
    // The run's outcome, for everything that asks the level (pickups, the bot, scenarios).
    if (LevelController* level = CurrentLevel()) happyEnd ? level->DecideSuccess() : level->DecideFailure();
    engine::Log::Infof("{}: meter {:.2f} against {:.2f}: {} ending", kOwner, PlayerController::playerProgressValue,
                       threshold, happyEnd ? "happy" : "unhappy");
    // The happy ending returns before FailCamObj is touched, so that object is switched on for the
    // unhappy one alone.
    if (happyEnd) {
        if (pc) pc->SetWalktoHappy();
        return;
    }
    SetActive(FailCamObj, true);
    if (pc) pc->SetWalktoSad();
}

// [SECTION] The ending

void BrideMakeOverFinishController::TriggerFinishInteraction() {
    if (finishStarted_) {
        engine::Log::Warningf("{}: the ending is already playing; the stage trigger is ignored", kOwner);
        return;
    }
    finishStarted_ = true;
    // Reached before the first frame (the stage and its trigger in one step): judge now.
    JudgeEnding();
    StartNamed(FinishInteraction(), "FinishInteraction");
}

engine::TimedSequence BrideMakeOverFinishController::FinishInteraction() {
    // Steering goes first and the camera rig 0.15 s later. The rig has to be off before either
    // branch moves the camera, since both would drive the same object.
    if (SteerController* steer = SteerController::Instance()) steer->DisableSteerControl();
    co_await engine::WaitForSeconds(kSteerOffWait);
    if (engine::SceneObject* cam = MainCamera.Get())
        if (auto* rig = cam->GetComponent<CameraManagerRunner>()) rig->SetEnabled(false);
    if (happyEnd)
        StartNamed(FinishInteraction_Complete(), "FinishInteraction_Complete");
    else
        StartNamed(FinishInteraction_Fail(), "FinishInteraction_Fail");
}

// Shared by both endings, which differ only in the time given: 1 s for the happy one, 0.5 s for
// the unhappy one.
void BrideMakeOverFinishController::MoveCameraToEnding(float seconds) {
    engine::SceneObject* cam = MainCamera.Get();
    engine::SceneObject* place = FirstChild(CompleteCamObj);
    // Either one missing skips the move and the field-of-view blend together, and the ending
    // carries on with the camera where it is. If both are missing, the log names MainCamera alone.
    if (!cam || !place) {
        engine::Log::Errorf("{}: no {}; the camera stays", kOwner, cam ? "camera place (CompleteCamObj's first child)"
                                                                       : "MainCamera");
        return;
    }
    // An existing mover on the camera is reused, so no second one is added to pull at the same
    // object.
    auto* mover = cam->GetComponent<MovetoTargetGeneric>();
    if (!mover) mover = cam->AddComponent<MovetoTargetGeneric>();
    mover->TriggerLerp(place, seconds, true, true);
    // The blend starts from the field of view the camera has now and takes as long as the move, so
    // both finish at about the same time. Without a Camera component only the move runs.
    if (engine::Camera* c = MainCamComponent.Get())
        StartNamed(FloatLerp_CameraFOV(c, c->fieldOfView, kEndingFov, seconds), "FloatLerp_CameraFOV");
}

engine::TimedSequence BrideMakeOverFinishController::FinishInteraction_Complete() {
    MoveCameraToEnding(kCompleteCamSeconds);
    PlaySfx(&SoundManager::WinSfx);
    if (engine::Animator* man = manAnimator.Get()) {
        auto* walk = man->GetObject().GetComponentInParent<MovetoTargetGeneric>();
        if (walk) walk->SetEnabled(true);
    }
    co_await engine::WaitForSeconds(kActionWait);
    const int flow = ABTestController::GameFlowID;
    // In flows 1 and 3 the player picks. This sequence ends once the panel is open, and the level
    // goes on only when the choice comes back through StoreChosenAction and PlayChosenAction.
    if (flow == 1 || flow == 3) {
        if (UIController* ui = UIController::Instance(); ui && ui->ChooseActionPanelMom) {
            SetActive(ui->ChooseActionPanelMom, true);
            co_return;
        }
        // Without the panel no one can choose: a drawn action keeps the level going.
    }
    // The free draw never gives the kick.
    choosenActionId = GameController::GetRandomIntExcluding(0, 4, kKick);
    TriggerCurrentAction();
}

engine::TimedSequence BrideMakeOverFinishController::FinishInteraction_Fail() {
    MoveCameraToEnding(kFailCamSeconds);
    PlaySfx(&SoundManager::FailSfx);
    co_await engine::WaitForSeconds(kFailWeepWait);
    SetBool(playerAnimator, Weep, true);
    SetBool(manAnimator, Shame, true);
    co_await engine::WaitForSeconds(kFailShameWait);
    // Reached 1.5 s into this sequence (0.75 + 0.75); the panel follows 3.75 s later.
    FreeAllBalloons();
    co_await engine::WaitForSeconds(kFailPanelWait);
    // The wedding offers no revive.
    if (UIController* ui = UIController::Instance()) ui->ShowFailPanel(false);
    PlaySfx(&SoundManager::BadPickUpSfx);
    ReportLevelProgress(ProgressStage::Fail);
}

// The ids here must stay in step with the switch in TriggerCurrentAction and with kKick. Changing
// one alone would put the bride at another action's place.
engine::SceneObject* BrideMakeOverFinishController::ActionPlace(int id) const {
    switch (id) {
    case 0: return Action_Dance_Mom_Position.Get();
    case 1: return Action_Kiss_Mom_Position.Get();
    case 2: return Action_Kick_Mom_Position.Get();
    case 3: return Action_Cuddle_Mom_Position.Get();
    default: return nullptr;
    }
}

void BrideMakeOverFinishController::TriggerCurrentAction() {
    // A call refused here leaves actionPlayed_ unset, so one that comes before the judgement does
    // not use up the single action.
    if (!happyEnd || !judged_) {
        engine::Log::Warningf("{}: no action in an unhappy ending", kOwner);
        return;
    }
    if (actionPlayed_) {
        engine::Log::Warningf("{}: an action has already played; action {} is ignored", kOwner, choosenActionId);
        return;
    }
    // Set before any work, so a repeated call cannot make a second copy or start a second
    // completion delay.
    actionPlayed_ = true;
    SetActive(Man, false);
    engine::SceneObject* copy = nullptr;
    if (engine::SceneObject* mom = Mom.Get()) {
        // The copy is made first and Mom is hidden right after, so the two figures do not stand in
        // the scene together.
        copy = engine::Instantiate(*mom, nullptr);
        copy->name = "FinalIdleMom";
        mom->SetActive(false);
    } else {
        engine::Log::Errorf("{}: Mom is not set; the action plays without the bride", kOwner);
    }
    FinalIdleMom = copy;
    const ObjRef* shown = nullptr;
    const std::string* controller = nullptr;
    switch (choosenActionId) {
    case 0: shown = &ChooseAction_Dance; controller = &Action_Dance_Animator; break;
    case 1: shown = &ChooseAction_Kiss; controller = &Action_Kiss_Animator; break;
    case 2: shown = &ChooseAction_Kick; controller = &Action_Kick_Animator; break;
    case 3: shown = &ChooseAction_Cuddle; controller = &Action_Cuddle_Animator; break;
    // An id such as 7 leaves shown null: no place, controller or action object is applied, yet the
    // effects and the completion below still run, so the level does not hang on a bad id.
    default: engine::Log::Warningf("{}: action {} has no scene; no action plays", kOwner, choosenActionId); break;
    }
    engine::Animator* anim = AnimatorOf(copy);
    if (shown) {
        if (engine::SceneObject* place = ActionPlace(choosenActionId); place && copy)
            copy->SetPositionAndRotation(place->Position(), place->Rotation());
        // An empty controller name keeps the controller the copy came with.
        if (anim && !controller->empty()) anim->SetController(*controller);
        SetActive(*shown, true);
    }
    if (anim) anim->SetEnabled(true);
    SetActive(WinParticle, true);
    FreeAllBalloons();
    PlaySfx(&SoundManager::MetaBuildDone);
    StartNamed(CompleteTheLevelAfterDelay(), "CompleteTheLevelAfterDelay");
}

// Refuses before the judgement too, because happyEnd starts false. The id's range is not checked
// here; TriggerCurrentAction deals with an id it does not know.
bool BrideMakeOverFinishController::StoreChosenAction(int actionID) {
    BrideMakeOverFinishController* stage = Instance();
    if (!stage || !stage->happyEnd || stage->actionPlayed_) return false;
    choosenActionId = actionID;
    return true;
}

// Plays whatever id was stored last, so StoreChosenAction has to come first. The once-only and
// happy-ending checks are left to TriggerCurrentAction.
void BrideMakeOverFinishController::PlayChosenAction() {
    if (BrideMakeOverFinishController* stage = Instance()) stage->TriggerCurrentAction();
}

engine::TimedSequence BrideMakeOverFinishController::CompleteTheLevelAfterDelay() {
    co_await engine::WaitForRealSeconds(kCompleteDelay);
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

engine::TimedSequence BrideMakeOverFinishController::FloatLerp_CameraFOV(engine::Camera* Cam, float currentVal,
                                                                         float targetVal, float duration) {
    // The camera is held by a Ref across the waits: it may go with its object meanwhile.
    engine::Ref<engine::Camera> cam = Cam;
    // The clock is a member, not a local, so only one blend may run at a time; two would advance
    // each other's time.
    elapsedTime = 0;
    // Linear blend. From 80 to 60 over 0.5 s with frames of 0.3 s it sets 80, then 80 - 20 * 0.3 /
    // 0.5 = 68, and then leaves the loop at 0.6. A duration of 0 skips the loop, so there is no
    // division by zero.
    while (elapsedTime < duration) {
        if (!cam) co_return;
        cam->fieldOfView = currentVal + (targetVal - currentVal) * elapsedTime / duration;
        elapsedTime += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The last step in the loop falls short of the target, so the exact value is set here.
    if (cam) cam->fieldOfView = targetVal;
}

void BrideMakeOverFinishController::FreeAllBalloons() {
    // The balloon groups belong to the rides; they are reached by their registered operation.
    for (const ObjRef& group : FreeBalloons) {
        engine::SceneObject* o = group.Get();
        if (!o) continue;
        bool freed = false;
        // Looks through every component, since the group's type is not known here; each one whose
        // registered type has the operation is called.
        for (engine::Component* c : o->GetComponents<engine::Component>()) {
            const engine::TypeInfo* type = engine::Registry::Of(*c);
            if (!type || !type->FindMethod("FreeAllBalloons")) continue;
            std::string error;
            if (!type->InvokeMethod(*c, "FreeAllBalloons", nullptr, &error))
                engine::Log::Errorf("{}: {}.FreeAllBalloons: {}", kOwner, type->Name(), error);
            // Set even when the call failed, because that has its own error. The message below is
            // kept for objects on which no component offers the operation.
            freed = true;
        }
        if (!freed) engine::Log::Errorf("{}: FreeBalloons entry '{}' has no balloon group", kOwner, o->Path());
    }
}

void BrideMakeOverFinishController::StartNamed(engine::TimedSequence sequence, const char* name) {
    StartSequence(std::move(sequence), name);
}

// [SECTION] Scene data

std::vector<std::string> BrideMakeOverFinishController::SceneDataProblems() const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(static_cast<bool>(FailCamObj), "FailCamObj is not set");
    need(static_cast<bool>(CompleteCamObj), "CompleteCamObj is not set");
    // Checked only when CompleteCamObj is set, so an unset field gives one problem line and not
    // two. The groom's mover below is handled the same way.
    need(!CompleteCamObj || FirstChild(CompleteCamObj), "CompleteCamObj has no child (the camera's place)");
    need(static_cast<bool>(MainCamera), "MainCamera is not set");
    need(static_cast<bool>(manAnimator), "manAnimator is not set");
    need(!manAnimator || manAnimator->GetObject().GetComponentInParent<MovetoTargetGeneric>(),
         "manAnimator's groom has no MovetoTargetGeneric");
    need(static_cast<bool>(Mom), "Mom is not set");
    // The rows hold references to the members, so nothing is copied; the table lives no longer
    // than this call.
    const struct {
        const char* name;
        const ObjRef& shown;
        const std::string& controller;
        const ObjRef& place;
    } actions[] = {{"Dance", ChooseAction_Dance, Action_Dance_Animator, Action_Dance_Mom_Position},
                   {"Kiss", ChooseAction_Kiss, Action_Kiss_Animator, Action_Kiss_Mom_Position},
                   {"Kick", ChooseAction_Kick, Action_Kick_Animator, Action_Kick_Mom_Position},
                   {"Cuddle", ChooseAction_Cuddle, Action_Cuddle_Animator, Action_Cuddle_Mom_Position}};
    for (const auto& a : actions) {
        const std::string n = a.name;
        need(static_cast<bool>(a.shown), "ChooseAction_" + n + " is not set");
        need(!a.controller.empty(), "Action_" + n + "_Animator is not set");
        need(static_cast<bool>(a.place), "Action_" + n + "_Mom_Position is not set");
    }
    return problems;
}

namespace {
// The asset checker's view of a scene with a wedding stage: its finale is complete.
const int kSceneCheck = AddSceneDataCheck<BrideMakeOverFinishController>();
} // namespace

// The methods registered at the end guard themselves against repeats, so calling one again by name
// does not replay its step.
MS_REGISTER(BrideMakeOverFinishController) {
    r.MS_FIELD(FailCamObj)
        .MS_FIELD(CompleteCamObj)
        .MS_FIELD(MainCamera)
        .MS_FIELD(manAnimator)
        .MS_FIELD(Man)
        .MS_FIELD(Mom)
        .MS_FIELD(WinParticle)
        .MS_FIELD(FreeBalloons)
        .MS_FIELD(ChooseAction_Dance)
        .MS_FIELD(Action_Dance_Animator)
        .MS_FIELD(Action_Dance_Mom_Position)
        .MS_FIELD(ChooseAction_Kiss)
        .MS_FIELD(Action_Kiss_Animator)
        .MS_FIELD(Action_Kiss_Mom_Position)
        .MS_FIELD(ChooseAction_Kick)
        .MS_FIELD(Action_Kick_Animator)
        .MS_FIELD(Action_Kick_Mom_Position)
        .MS_FIELD(ChooseAction_Cuddle)
        .MS_FIELD(Action_Cuddle_Animator)
        .MS_FIELD(Action_Cuddle_Mom_Position)
        .MS_STATE(happyEnd)
        .MS_STATE(playerAnimator)
        .MS_STATE(FinalIdleMom)
        .MS_STATE(elapsedTime)
        .MS_STATIC(Weep)
        .MS_STATIC(Shame)
        .MS_STATIC(choosenActionId)
        .MS_STATIC(_instance)
        .MS_METHOD(TriggerFinishInteraction)
        .MS_METHOD(TriggerCurrentAction)
        .MS_METHOD(JudgeEnding);
}

// Statics outlive the stage object, so without this a choice from an earlier run would still be
// stored in the next. The values repeat the initialisers in the header and must be changed
// together with them.
MS_STATIC_RESET(BrideMakeOverFinishController, [] {
    BrideMakeOverFinishController::Weep = "weep";
    BrideMakeOverFinishController::Shame = "shame";
    BrideMakeOverFinishController::choosenActionId = 0;
    BrideMakeOverFinishController::_instance = {};
});

} // namespace game
