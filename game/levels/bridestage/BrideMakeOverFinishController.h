#pragma once
// The wedding-stage finale, on the stage that the level activates at its finish line. Activated,
// it leads the player to the centre and hides the running HUD; on its first frame it judges the
// meter stored at the finish (PlayerController::playerProgressValue) against the threshold, once,
// and records the outcome on the current level's latch. When the player reaches the stage
// (TriggerFinishInteraction) the camera moves to the ending view:
//   happy:   the groom walks up; after 1 s one of four actions (dance, kiss, kick, cuddle) is
//            drawn or chosen on ChooseActionPanelMom; the bride (a copy of Mom) and the action's
//            object play it; the level completes 5 s of real time later.
//   unhappy: the bride weeps, the groom is ashamed, the balloons pop; the fail panel opens and the
//            Fail progress is reported 5.25 s after the camera starts moving.
// Every step of the ending happens once per run: a second stage trigger, a second action or a
// repeated reward changes nothing.
//
// The level using it instances assets/templates/bridestage_stage (saved inactive), sets MainCamera
// and Mom there, activates it at its finish line after storing the meter, calls
// TriggerFinishInteraction from its "FinishInteraction" (or "StageStop") contact, and passes the
// HUD's action choice on from its hooks:
//   bool StoreChosenAction(int id) override { return BrideMakeOverFinishController::StoreChosenAction(id); }
//   void PlayChosenAction() override { BrideMakeOverFinishController::PlayChosenAction(); }

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Camera;
} // namespace engine

namespace game {

class BrideMakeOverFinishController : public engine::SceneSingleton<BrideMakeOverFinishController> {
    MS_COMPONENT(BrideMakeOverFinishController)
  public:
    using ObjRef = engine::Ref<engine::SceneObject>;

    // [SECTION] Scene data
    /// Shown when the ending is unhappy.
    ObjRef FailCamObj;
    /// Its first child is the camera's place for the ending.
    ObjRef CompleteCamObj;
    /// The main camera with the runner camera rig.
    ObjRef MainCamera;
    /// The groom's animator (bool "shame"); the groom's object carries a MovetoTargetGeneric.
    engine::Ref<engine::Animator> manAnimator;
    /// Optional: the waiting groom, hidden for the final action.
    ObjRef Man;
    /// The figure copied for the final action (the bride as she looks now).
    ObjRef Mom;
    /// Optional.
    ObjRef WinParticle;
    /// Objects carrying a balloon group ("FreeAllBalloons"); may be empty.
    std::vector<ObjRef> FreeBalloons;
    /// Per action, in the order Dance, Kiss, Kick, Cuddle: the object shown with it, the
    /// animator controller of the copied figure, and the copy's place and rotation.
    ObjRef ChooseAction_Dance;
    std::string Action_Dance_Animator;
    ObjRef Action_Dance_Mom_Position;
    ObjRef ChooseAction_Kiss;
    std::string Action_Kiss_Animator;
    ObjRef Action_Kiss_Mom_Position;
    ObjRef ChooseAction_Kick;
    std::string Action_Kick_Animator;
    ObjRef Action_Kick_Mom_Position;
    ObjRef ChooseAction_Cuddle;
    std::string Action_Cuddle_Animator;
    ObjRef Action_Cuddle_Mom_Position;

    // [SECTION] State
    /// The judged ending: the meter stored at the finish reached the threshold.
    bool happyEnd = false;
    /// The bride's animator (bool "weep"), taken from PlayerController::playerAnimator.
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::Camera> MainCamComponent;
    /// The copy of Mom that plays the final action.
    ObjRef FinalIdleMom;
    /// The field-of-view blend's clock.
    float elapsedTime = 0;
    /// Animator parameters (the engine's animator is addressed by name).
    static inline std::string Weep = "weep";
    static inline std::string Shame = "shame";
    /// 0 dance, 1 kiss, 2 kick, 3 cuddle.
    static inline int choosenActionId = 0;

    // [SECTION] Tuning
    static constexpr float kEndingFov = 60.0f;
    static constexpr float kCompleteCamSeconds = 1.0f;
    static constexpr float kFailCamSeconds = 0.5f;
    static constexpr float kSteerOffWait = 0.15f;
    static constexpr float kActionWait = 1.0f;
    static constexpr float kFailWeepWait = 0.75f;
    static constexpr float kFailShameWait = 0.75f;
    static constexpr float kFailPanelWait = 3.75f;
    static constexpr float kCompleteDelay = 5.0f;
    static constexpr int kKick = 2;

    void Awake() override;
    void Start() override;

    /// The player reached the stage: the ending plays (once).
    void TriggerFinishInteraction();
    /// Plays the action of choosenActionId (once, and only in the happy ending).
    void TriggerCurrentAction();
    /// The action choice as the current level passes it on from the HUD: false when there is no
    /// stage or no action to choose now.
    static bool StoreChosenAction(int actionID);
    static void PlayChosenAction();

    /// Judges the ending from the stored meter, the first time only; later calls keep it.
    void JudgeEnding();
    [[nodiscard]] bool IsJudged() const { return judged_; }
    [[nodiscard]] bool HasActionPlayed() const { return actionPlayed_; }

    engine::TimedSequence FinishInteraction();
    engine::TimedSequence FinishInteraction_Complete();
    engine::TimedSequence FinishInteraction_Fail();
    engine::TimedSequence CompleteTheLevelAfterDelay();
    engine::TimedSequence FloatLerp_CameraFOV(engine::Camera* Cam, float currentVal, float targetVal, float duration);

    /// The place object of action `id` (nullptr for an id outside 0..3).
    [[nodiscard]] engine::SceneObject* ActionPlace(int id) const;
    /// The scene-data problems of this component, one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    void MoveCameraToEnding(float seconds);
    void FreeAllBalloons();
    void StartNamed(engine::TimedSequence sequence, const char* name);

    bool judged_ = false;
    bool finishStarted_ = false;
    bool actionPlayed_ = false;
};

} // namespace game
