#pragma once
// The final scene at the top of the staircase, played by the final boy: enabled after the 4x
// finish needle stops, it takes the camera over, walks the boy to the place of the needle result
// (2, 3 or 5) and, on reaching that place's trigger, plays the ending; the level completes 5 s
// later. At 5 one of four actions plays (dance, kiss, kick, cuddle), drawn at random or chosen
// by the player on the choose-action panel, by the game-flow flag.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class MovetoTargetGeneric;

class FinalBoyInteraction : public engine::SceneSingleton<FinalBoyInteraction> {
    MS_COMPONENT(FinalBoyInteraction)
  public:
    /// Float "InputVertical", bools "happy" and "weep"; taken from its own object when enabled.
    engine::Ref<engine::Animator> animator;
    /// Its own mover, taken when enabled.
    engine::Ref<MovetoTargetGeneric> MoveToTarget;
    std::vector<engine::Ref<engine::SceneObject>> BoyMeshes;
    engine::Ref<engine::SceneObject> BoyFinalPos_2X;
    engine::Ref<engine::SceneObject> BoyFinalPos_3X;
    engine::Ref<engine::SceneObject> BoyFinalPos_5X;
    engine::Ref<engine::SceneObject> FinalBoyCam;
    /// Bool "happy".
    engine::Ref<engine::Animator> Girl3XKisser;
    engine::Ref<engine::SceneObject> KissHearts;
    /// Optional.
    engine::Ref<engine::SceneObject> Girl5X;
    engine::Ref<engine::SceneObject> WinParticle_2X;
    engine::Ref<engine::SceneObject> WinParticle_3X;
    /// Optional.
    engine::Ref<engine::SceneObject> WinParticle_5X;
    engine::Ref<engine::SceneObject> ChooseAction_Dance;
    engine::Ref<engine::SceneObject> ChooseAction_Kiss;
    engine::Ref<engine::SceneObject> ChooseAction_Kick;
    engine::Ref<engine::SceneObject> ChooseAction_Cuddle;
    /// Animator parameter (the engine's animator is addressed by name).
    static inline std::string InputVerticalBoy = "InputVertical";
    /// 0 dance, 1 kiss, 2 kick, 3 cuddle.
    static inline int choosenActionId = 0;
    /// Trigger contacts count only once the scene has begun.
    bool TakeTriggersNow = false;

    static constexpr float kTurnDegrees = 40.0f;
    static constexpr float kCompleteDelay = 5.0f;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void TriggerCurrentAction();
    /// The action choice of the levels that end on the staircase (their LevelController hooks):
    /// false when the scene has no final boy.
    static bool StoreChosenAction(int actionID);
    static void PlayChosenAction();
    void WalkToChoice();
    void SetWalktoNormal(engine::Animator* anim);
    void SetWalktoIdle(engine::Animator* anim);
    engine::TimedSequence CompleteTheLevelAfterDelay();
    /// Starts CompleteTheLevelAfterDelay (for scene events and tools).
    void StartCompleteTheLevelAfterDelay();

  private:
    /// The ending has started: a second trigger at the final place does nothing.
    bool endingStarted_ = false;
};

} // namespace game
