#pragma once
// The sandwich level's controller, on the player next to PlayerControllerSandwich (this level
// has neither the steering controller nor the common interaction controller). The player
// pushes a chain of bread slices, each one unit further on: "BreadSliceAdd" gates add one,
// hurdles knock one off (the slice next to the player stays while others remain), ingredient
// gates put their topping on every slice passing through. At the finish line no slice left
// fails the level; otherwise the slices run into the serving end and the player stops on the
// platform of its slice count (x2 for one .. x5 for four); with five or more it stops on x5 and
// finalBaby reacts, chosen at random or on the HUD's panel. The level reports its own finish
// and pays kCashPerBill per bill, whether the player or a slice takes it.
//
// The player and a slice can enter one trigger in the same physics step: a bill or a gate
// counts only while it is still active, and the finish runs once.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/core/Multiplier.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class EndMultiplierController;
class SandwichStateHandler;

class SandwichInteraction : public LevelInteraction<SandwichInteraction> {
    MS_COMPONENT(SandwichInteraction)
  public:
    // [SECTION] Scene data
    /// The slices' parent; it rides with the player.
    ObjRef sandwichStackParent;
    /// One slice, saved inactive; every copy carries a SandwichStateHandler.
    ObjRef bread;
    /// Reacts at the end; animator bools "1" to "4".
    ObjRef finalBaby;
    /// Shown with reaction "1".
    ObjRef cryFx;
    /// Optional: shown while the magnet is on.
    ObjRef Magnet_VFX;
    ObjRef shinePlatform2, shinePlatform3, shinePlatform4, shinePlatform5;

    // [SECTION] State
    /// The slices in order; index 0 is the one next to the player.
    std::vector<engine::Ref<SandwichStateHandler>> sandwichStack;
    /// The end reaction: 0 sets "2", 1 sets "1" (and shows cryFx), 2 sets "3", 3 sets "4".
    static inline int choosenActionId = 0;
    /// The finish line's camera move has started.
    bool _once = false;
    /// The finish has been handled (once per run).
    bool finishReached = false;
    /// The reaction panel is open and waiting for the player's choice.
    bool awaitingChoice = false;

    // [SECTION] Tuning
    static constexpr int kCashPerBill = 20;
    static constexpr int kLevelFrameRate = 120;
    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kCompleteMs = 3000;
    static constexpr int kFailPanelMs = 1500;
    static constexpr int kReactionMs = 5000;
    static constexpr float kCameraSeconds = 1.0f;
    static constexpr float kSliceSpacing = 1.0f;
    static constexpr float kFollowRate = 7.5f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    // [SECTION] Operations
    /// The chain follows its first slice: each slice eases to the x of the one before and keeps
    /// one unit beyond it along z.
    void Move();
    void AddBreadSlice();
    /// Knocks `slice` off the chain, unless it is the one next to the player while others remain.
    void RemoveBreadSlice(SandwichStateHandler* slice);
    void FinishPoint();
    void CheckLevelCompleteFail();
    void StageStop(EndMultiplierController* multiplier);
    void LevelComplete();
    void LevelFail();
    void TriggerCurrentAction();
    void GiveMagnetReward();
    void ShowDelayedAd();
    void AdjustCamera(float targetY, float targetZ, float targetY2, float targetZ2, float fov);

    // [SECTION] What the player and the slices run into
    /// A bill: 20 cash, once, while it is still active.
    void TakeBill(engine::SceneObject& bill);
    void TakeMagnet(engine::SceneObject& offer);
    void TakeSliceGate(engine::SceneObject& gate);
    /// The finish line, reached by the first slice or the player.
    void ReachFinish(engine::SceneObject& line);
    void ShinePlatform(Multiplier multiplier);
    [[nodiscard]] int SliceCount() const { return static_cast<int>(sandwichStack.size()); }

    // [SECTION] Level hooks
    void OnStartPanelPressed() override;
    bool StoreChosenAction(int actionID) override;
    void PlayChosenAction() override;
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;
    [[nodiscard]] PlayerSteering OwnPlayerSteering() const override;

    /// The scene-data problems of this component, one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    engine::TimedSequence ShowDelayedAdSequence();
    engine::TimedSequence AdjustCameraSequence(float targetY, float targetZ, float targetY2, float targetZ2, float fov);
    engine::DelaySequence LevelCompleteSequence(LevelScope::Token alive);
    engine::DelaySequence TriggerCurrentActionSequence(LevelScope::Token alive);
    void RestoreFrameRate();

    bool raisedFrameRate_ = false;
};

} // namespace game
