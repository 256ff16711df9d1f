#pragma once
// The baby dress-up level's controller, on the player next to the common interaction controller
// and the staircase finale. The runner is a mom dressing her giant baby: each choice pickup moves
// the meter ("Dress Up"), puts one item of its kind on the baby (a good or a bad one, by the
// pickup's item id), taking off the item of that kind it wore, and the baby cheers or sulks. At
// "Finish" the giant baby shrinks into its walker beside the mom; at "Stop" the mom stays behind
// as an idle copy, the baby walks on and climbs the staircase, as many steps as the meter at
// "Stop" allows. The run always ends on the staircase.
//
// The failure path (CheckForAndFailLevel, LevelFail) is not started by the level itself; a scene
// or a scenario may call it. It opens the fail panel with the normal buttons: this level has no
// revive reward, so it offers no revive.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/stairs/StairLevelInteraction.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class BabyDressUpInteraction : public StairLevelInteraction<BabyDressUpInteraction> {
    MS_COMPONENT(BabyDressUpInteraction)
  public:
    // [SECTION] Scene data
    /// The meter's start value per level variant.
    std::vector<float> LevelViseinitialHealths;
    /// The mom model the runner carries; bool "carrybaby" on its animator.
    ObjRef Mom;
    engine::Ref<engine::Animator> Mom_Animator;
    /// Controller asset of the mom's idle copy left at "Stop".
    std::string IdleMom_Animator;
    /// Carries a disabled MovetoTargetScaleGen (to its place in the walker) and a GenericIks.
    ObjRef Baby_Giant;
    /// The walker the giant baby rides at the end; carries a disabled MovetoTargetGeneric.
    ObjRef Baby_WalkerParent;
    /// Bools "Idle", "Happy", "Clap", "Bossy", "Angry", "NormalWalk"; state "Idle".
    engine::Ref<engine::Animator> BabyAnimator;
    /// Indexed by a pickup's item id; the good array for a positive pickup, else the bad one.
    ObjRefs Baby_Suits_Good, Baby_Suits_Bad;
    ObjRefs Baby_Ties_Good, Baby_Ties_Bad;
    ObjRefs Baby_Hats_Good, Baby_Hats_Bad;
    /// Right and left shoe of a pair share their index.
    ObjRefs Baby_Shoes_GoodR, Baby_Shoes_GoodL, Baby_Shoes_BadR, Baby_Shoes_BadL;
    ObjRefs Baby_Glasses_Good, Baby_Glasses_Bad;
    ObjRefs Baby_Watches_Good, Baby_Watches_Bad;
    ObjRefs Baby_Masks_Good, Baby_Masks_Bad;

    // [SECTION] Run state
    engine::Ref<PickUp> currentPickUp;
    bool isItemPositive = false;
    int currentItemId = 0;
    float initialMomVal = 0;
    bool hasUpgradedToGoodMom = false;
    bool hasUpgradedToAngelMom = false;
    /// Animator parameter (the engine's animator is addressed by name).
    static inline std::string Carrybaby = "carrybaby";
    /// The idle copy of the mom, made at "Stop".
    ObjRef FinalIdleMom;
    bool happyAnimPlayed = false;
    bool angryAnimPlayed = false;

    // [SECTION] Tuning
    static constexpr float kStopWalkSpeed = 3.0f;
    static constexpr float kReactionSeconds = 0.2f;
    static constexpr int kFailDelayMs = 500;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Items: each puts the current item (currentItemId, isItemPositive) on the baby
    void ChangeSuit();
    void ChangeTie();
    void ChangeHat();
    void ChangeShoes();
    void ChangeGlasses();
    void ChangeWatch();
    void ChangeMask();

    // [SECTION] The baby's animator
    void ResetAllBabyBools();
    void SetBabyAnimator_Idle();
    void SetBabyWalktoNormal();
    /// "Happy" and "Clap" in turn, starting with "Happy"; the bools drop again after 0.2 s.
    void SetBabyAnimator_Happy();
    /// "Angry" and "Bossy" in turn, starting with "Angry".
    void SetBabyAnimator_Angry();
    void PlayBabyHappyAnim();
    void PlayBabyUnHappyAnim();

    // [SECTION] The ending
    engine::TimedSequence BringGiantBabyToMom();
    engine::TimedSequence TriggerFinishStairs();
    void StartBringGiantBabyToMom();
    void StartTriggerFinishStairs();
    void LevelCompleteStairGrowUp();
    /// Fails the level when the meter is at 0.
    void CheckForAndFailLevel();
    /// Once per run: the mom stops and the fail panel opens with the normal buttons.
    void LevelFail();

    // [SECTION] Level hooks
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The scene-data problems of this component, one line each; empty when sound. `pickups`
    /// are the level's choice pickups (each item id they can carry must index its arrays),
    /// `variants` the number of level variants (each needs its start value).
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups,
                                                             size_t variants) const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    void OnStop(engine::SceneObject& stop);
    /// Takes off every item of the kind's arrays (glasses and masks together), then puts on entry
    /// currentItemId of its good or bad array (both shoes for shoes). An id outside the chosen
    /// arrays logs one line and changes nothing.
    void ChangeItem(BabyDressUpPickUpType kind);
    void SetBabyBool(const char* name, bool value);
    engine::DelaySequence LevelFailSequence(LevelScope::Token alive);
};

} // namespace game
