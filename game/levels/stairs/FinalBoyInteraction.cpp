/*
 * Plays the boy's closing scene from the moment its component is enabled. OnEnable fetches the
 * animator and mover, swaps the cameras and sends the boy off; the trigger at his destination then
 * picks an ending. FinishNeedle::stop is read twice, for the walk and again on arrival, so it has
 * to hold the same result in between. The endings meet in StartCompleteTheLevelAfterDelay, except
 * when the choice panel opens: then the level waits for StoreChosenAction followed by
 * PlayChosenAction.
 */
#include "game/levels/stairs/FinalBoyInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {

// The sequence is started and looked up under this one name; if the two differed, the check for a
// running completion would find nothing.
constexpr const char* kCompleteSequence = "CompleteTheLevelAfterDelay";

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

// Switches the Camera component and leaves its object active. Without a level manager or camera
// the call does nothing.
void SetMainCameraEnabled(bool on) {
    LevelManager* lm = LevelManager::Instance();
    engine::SceneObject* cam = lm ? lm->MainCamera.Get() : nullptr;
    if (!cam) return;
    if (auto* camera = cam->GetComponent<engine::Camera>()) camera->SetEnabled(on);
}

void PlayBuildDone() {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->MetaBuildDone);
}

} // namespace

// Enabling again clears endingStarted_, so the component can then play another ending.
void FinalBoyInteraction::OnEnable() {
    animator = GetComponent<engine::Animator>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    MoveToTarget = GetComponent<MovetoTargetGeneric>();
    TakeTriggersNow = true;
    endingStarted_ = false;
    SetMainCameraEnabled(false);
    SetActive(FinalBoyCam, true);
    // Comes last because it uses the animator and mover fetched above.
    WalkToChoice();
}

// Result 2 turns the boy by +40 degrees about y, 3 by -40, and 5 leaves his heading as it is.
void FinalBoyInteraction::WalkToChoice() {
    MovetoTargetGeneric* mover = MoveToTarget.Get();
    engine::SceneObject& self = GetObject();
    switch (FinishNeedle::stop) {
    case 2:
        if (mover) mover->target = BoyFinalPos_2X;
        self.Rotate({0, kTurnDegrees, 0}, true);
        break;
    case 3:
        if (mover) mover->target = BoyFinalPos_3X;
        self.Rotate({0, -kTurnDegrees, 0}, true);
        break;
    case 5:
        if (mover) mover->target = BoyFinalPos_5X;
        break;
    default:
        break; // the mover keeps the place the scene gave it
    }
    // Enabled after the target is set, so the mover starts out towards the chosen place.
    if (mover) mover->SetEnabled(true);
    SetWalktoNormal(animator.Get());
}

void FinalBoyInteraction::OnTriggerEnter(engine::Collider& other) {
    if (!TakeTriggersNow || !IsEnabled()) return;
    engine::SceneObject& place = other.GetObject();
    if (place.tag != "FinishInteraction" || !place.ActiveInHierarchy()) return;
    // One ending per scene: the boy may brush another place's trigger on his way.
    if (endingStarted_) return;
    // Set before any effect runs; from here on, contacts leave at the check above until the
    // component is enabled again.
    endingStarted_ = true;
    place.SetActive(false);
    engine::Animator* anim = animator.Get();
    SetWalktoIdle(anim);
    // The needle result decides the ending, not the place touched: with stop at 2, contact with
    // any active place tagged FinishInteraction plays the ending for 2.
    switch (FinishNeedle::stop) {
    case 2:
        if (anim) anim->SetBool("happy", true);
        SetActive(WinParticle_2X, true);
        PlayBuildDone();
        StartCompleteTheLevelAfterDelay();
        break;
    case 3:
        if (anim) anim->SetBool("weep", true);
        if (engine::Animator* girl = Girl3XKisser.Get()) girl->SetBool("happy", true);
        SetActive(KissHearts, true);
        SetActive(WinParticle_3X, true);
        PlayBuildDone();
        StartCompleteTheLevelAfterDelay();
        break;
    case 5:
        if (ABTestController::GameFlowID == 1 || ABTestController::GameFlowID == 3) {
            if (UIController* ui = UIController::Instance()) {
                // This break leaves the switch with no completion queued. The boy stands idle
                // until PlayChosenAction runs the action, which then starts the delay.
                SetActive(ui->ChooseActionPanel, true);
                break;
            }
            // Without the panel there is no one to choose: a random action keeps the level going.
        }
        // Overwrites any id stored earlier. TriggerCurrentAction takes no argument and reads this
        // static, so the assignment must come first.
        choosenActionId = GameController::GetRandomIntExcluding(0, 4, 2);
        TriggerCurrentAction();
        break;
    default:
        // The needle only stops on 2, 3 or 5; anything else still ends the level.
        engine::Log::Warningf("FinalBoyInteraction: needle result {} has no ending; completing the level",
                              FinishNeedle::stop);
        StartCompleteTheLevelAfterDelay();
        break;
    }
}

// Hides the boy's own meshes and Girl5X, then shows the object for the stored action in their
// place. An id outside 0 to 3 shows no action object, but the particles, sound and completion
// still follow, so the level ends anyway.
void FinalBoyInteraction::TriggerCurrentAction() {
    for (auto& mesh : BoyMeshes) SetActive(mesh, false);
    SetActive(Girl5X, false);
    switch (choosenActionId) {
    case 0: SetActive(ChooseAction_Dance, true); break;
    case 1: SetActive(ChooseAction_Kiss, true); break;
    case 2: SetActive(ChooseAction_Kick, true); break;
    case 3: SetActive(ChooseAction_Cuddle, true); break;
    default: break;
    }
    SetActive(WinParticle_5X, true);
    PlayBuildDone();
    StartCompleteTheLevelAfterDelay();
}

// Only records the id, and nothing is shown yet. Without a final boy in the scene the old id is
// kept and false is returned.
bool FinalBoyInteraction::StoreChosenAction(int actionID) {
    if (!Instance()) return false;
    choosenActionId = actionID;
    return true;
}

// Plays whatever id is stored, so StoreChosenAction has to come first; after a static reset the id
// is 0, the dance.
void FinalBoyInteraction::PlayChosenAction() {
    if (FinalBoyInteraction* boy = Instance()) boy->TriggerCurrentAction();
}

void FinalBoyInteraction::SetWalktoNormal(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVerticalBoy, 1.25f);
}

void FinalBoyInteraction::SetWalktoIdle(engine::Animator* anim) {
    if (anim) anim->SetFloat(InputVerticalBoy, 0);
}

// Both managers are looked up after the wait, so no pointer is held across the suspension. The
// interstitial is requested before the level is reported complete.
engine::TimedSequence FinalBoyInteraction::CompleteTheLevelAfterDelay() {
    co_await engine::WaitForRealSeconds(kCompleteDelay);
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

void FinalBoyInteraction::StartCompleteTheLevelAfterDelay() {
    // A repeated action reward must not queue a second completion.
    if (IsSequenceRunning(kCompleteSequence)) return;
    StartSequence(CompleteTheLevelAfterDelay(), kCompleteSequence);
}

// The name CompleteTheLevelAfterDelay is bound to the starter rather than to the sequence itself,
// so a call by that name also passes the check for a completion already running.
MS_REGISTER(FinalBoyInteraction) {
    r.MS_FIELD(animator)
        .MS_FIELD(MoveToTarget)
        .MS_FIELD(BoyMeshes)
        .MS_FIELD(BoyFinalPos_2X)
        .MS_FIELD(BoyFinalPos_3X)
        .MS_FIELD(BoyFinalPos_5X)
        .MS_FIELD(FinalBoyCam)
        .MS_FIELD(Girl3XKisser)
        .MS_FIELD(KissHearts)
        .MS_FIELD(Girl5X)
        .MS_FIELD(WinParticle_2X)
        .MS_FIELD(WinParticle_3X)
        .MS_FIELD(WinParticle_5X)
        .MS_FIELD(ChooseAction_Dance)
        .MS_FIELD(ChooseAction_Kiss)
        .MS_FIELD(ChooseAction_Kick)
        .MS_FIELD(ChooseAction_Cuddle)
        .MS_FIELD(TakeTriggersNow)
        .MS_STATIC(InputVerticalBoy)
        .MS_STATIC(choosenActionId)
        .MS_STATIC(_instance)
        .MS_METHOD(TriggerCurrentAction)
        .MS_METHOD(WalkToChoice)
        .Method("CompleteTheLevelAfterDelay", &FinalBoyInteraction::StartCompleteTheLevelAfterDelay);
}

// Statics outlive a scene object, so they are put back here; endingStarted_ belongs to the
// instance and is reset in OnEnable.
MS_STATIC_RESET(FinalBoyInteraction, [] {
    FinalBoyInteraction::InputVerticalBoy = "InputVertical";
    FinalBoyInteraction::choosenActionId = 0;
    FinalBoyInteraction::_instance = {};
});

} // namespace game
