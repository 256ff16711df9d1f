#pragma once
// The proposal level's controller, on the player next to the common interaction controller. The
// player leads a couple whose mood follows the meter: each choice pickup moves the mood one of
// eleven states up or down (0 worst, 10 best), blends the couple's "state" animation towards the
// meter, walks them to that state's places beside the player and pops the state's emoji. At the
// finish the player walks to the stage; there the couple takes its end places and the meter
// reached at the finish line decides: at or above the threshold one of four actions (dance, kiss,
// propose, cuddle; chosen at random or on the HUD's panel) with the celebration and the level
// completes 5 s later; below it the female kicks the male and the fail panel opens. A failure
// sends no level-progress report: the finish line already reported the level.
//
// Every ending wait is scoped to the run: a restart or a scene change inside it (the 5 s before
// the completion, the kick scene) ends it with nothing done.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

/// The couple's places in one mood state: markers in the characters' parent space whose local
/// position and rotation the male and the female take.
struct StatePositions {
    ObjRef male;
    ObjRef female;
};

class ProposeInteraction : public LevelInteraction<ProposeInteraction> {
    MS_COMPONENT(ProposeInteraction)
  public:
    static constexpr int kStateCount = 11;

    /// The running proposal level's controller (the HUD's action buttons and the reward use it).
    static inline engine::Ref<ProposeInteraction> instance;

    // [SECTION] Scene data
    /// The couple's mood at the run start, added to the meter then: 0, 0.1, ... or 1.0.
    float startValue = 0;
    /// The couple's places per mood state, 0 (worst) to 10 (best).
    std::vector<StatePositions> statePositions;
    /// One effect per mood state, shown when the state is reached; each hides itself.
    ObjRefs emojis;
    /// The two characters, each with an animator ("state", "start", "idle", "kick", "kiss",
    /// "propose", "dance", "cuddle").
    ObjRef male, female;
    /// Success effects, each optional.
    ObjRef fireworks, kissHearts, WinParticle;
    /// The balloons tied to the couple (a balloon group with its controller), optional.
    ObjRef FreeBalloons;
    /// The couple's places on the stage, and for the kiss.
    ObjRef maleEndPosition, femaleEndPosition, maleKissPos, femaleKissPos;
    /// The stage's camera rig, taking over at the stage stop; optional.
    ObjRef finishCamera;

    // [SECTION] State
    /// The last choice pickup taken.
    engine::Ref<PickUp> currentPickUp;
    /// The mood state, 0 to 10.
    int _stateIndex = 0;
    /// The success action: 0 dance, 1 kiss, 2 propose, 3 cuddle.
    static inline int choosenActionId = 0;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "Propose_EasyOnce";
    static constexpr float kThreshold = 0.6f;
    static constexpr float kEasyThreshold = 0.2f;
    static constexpr float kEasyThresholdFlow2 = 0.4f;
    static constexpr float kLerpSeconds = 0.2f;
    static constexpr float kStageWalkSpeed = 3.0f;
    static constexpr int kKissDelayMs = 500;
    static constexpr int kCompleteWaitMs = 5000;
    static constexpr int kKickFemaleMs = 1500;
    static constexpr int kKickMaleMs = 200;
    static constexpr int kKickEndMs = 500;
    static constexpr int kFailPanelMs = 4000;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Steps of the level
    /// The run started: the start mood on the meter and the couple, the success threshold.
    void StartLevel();
    /// The finish line: freezes the judged meter value and walks the player to the stage.
    void GoToStage();
    /// Blends the couple towards the current state and shows its emoji.
    void ChangeState();
    /// On the stage: end places, idle, then the ending.
    void LevelCompleteFail();
    /// The ending, judged against `val`: success (an action, at random or on the panel) or the
    /// kick scene and the fail panel.
    void CheckLevelFailComplete(float val);
    /// Plays the action in choosenActionId with the celebration; completes the level 5 s later.
    void TriggerCurrentAction();

    /// Blends "state" on both characters from `start` to `end` over `time` s; start it here.
    engine::TimedSequence AnimationLerp(float start, float end, float time);
    /// Walks both characters to the markers' local places over `time` s; start it here.
    engine::TimedSequence PositionLerp(ObjRef malePos, ObjRef femalePos, float time);

    /// The mood state that `value` names exactly (0, 0.1f, ... 1.0f), or -1.
    [[nodiscard]] static int StateOf(float value);

    // [SECTION] Level hooks
    bool StoreChosenAction(int actionID) override;
    void PlayChosenAction() override { TriggerCurrentAction(); }
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The scene-data problems of this component, one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    /// The entry of an array of `size` for the current state: clamped (logged) when the array is
    /// short, -1 (logged) when it is empty.
    [[nodiscard]] int SlotFor(const char* field, size_t size) const;
    void StartPositionLerpToState();
    void SetBoth(const char* name, bool value);
    void SetState(float value);
    void FreeTheBalloons();
    engine::DelaySequence ActionSequence(LevelScope::Token alive);
    engine::DelaySequence FailSequence(LevelScope::Token alive);

    engine::Connection levelStart_;
};

} // namespace game
