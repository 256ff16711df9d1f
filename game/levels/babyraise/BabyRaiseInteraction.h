#pragma once
// The baby-raise level's controller, on the player next to the common interaction controller.
// The meter is the mom's quality as a parent; its value puts her in one of five states (Evil,
// Bad, Neutral, Good, Angel), each with its outfits for mom and baby, meter colour, title and the
// baby's walk. A male pickup plays the curtain scene that brings the baby; a baby-car pickup
// offers the car for a rewarded advertisement. An empty meter fails the level (with a revive
// offer). At the finish the meter fixes 1 to 4 growth steps on the staircase: below the top the
// grown child walks away with a partner, at the top the final boy's scene follows the needle.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/stairs/StairFinale.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Image;
class Text;
} // namespace engine

namespace game {

/// The five states of the mom, lowest first.
enum class MomState { Evil = 0, Bad = 1, Neutral = 2, Good = 3, Angel = 4 };

class BabyRaiseInteraction : public LevelInteraction<BabyRaiseInteraction>, public StairFinale {
    MS_COMPONENT(BabyRaiseInteraction)
  public:
    /// The grown-up and the partner take their time walking away.
    static constexpr StairFinaleTimings kStairTimings{.partnerWaits = 1.0, .partnerWalks = 1.25, .pairWalks = 3.25};
    BabyRaiseInteraction() : StairFinale("BabyRaiseInteraction", kStairTimings) {}

    using Obj = engine::Ref<engine::SceneObject>;
    using Objs = std::vector<engine::Ref<engine::SceneObject>>;

    // [SECTION] Mom, partners, baby
    /// The meter's start value per level variant (indexed by LevelManager.currentVarientId).
    std::vector<float> LevelViseinitialHealths;
    Obj Mom;
    /// Bool "carrybaby".
    engine::Ref<engine::Animator> Mom_Animator;
    /// Controller asset of the idle copy of the mom left at the finish.
    std::string IdleMom_Animator;
    Obj BabyCarModel;
    Obj MaleGood;
    engine::Ref<engine::Animator> MaleGood_Animator;
    Obj MaleBad;
    engine::Ref<engine::Animator> MaleBad_Animator;
    Obj currentMale;
    engine::Ref<engine::Animator> currentMaleAnimator;
    /// States "CurtainClose" and "CurtainOpen"; filled by the variant's CurtainsReferanceManager.
    engine::Ref<engine::Animator> Curtain_Animator;
    Obj LoveHearts;
    /// Filled by the variant's CurtainsReferanceManager.
    Obj Bed;
    /// Walks beside the mom; its mover leads it away at the finish.
    Obj Baby;
    Obj BabyInLap;
    Obj BabyInCar;
    /// Bools "CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"; states "Idle", "IdleStand".
    engine::Ref<engine::Animator> BabyAnimator;

    // [SECTION] Outfits, colours and titles per state
    Objs Evil_GetupItems, Bad_GetupItems, Neutral_GetupItems, Good_GetupItems, Angel_GetupItems;
    Objs Evil_Baby_GetupItems, Bad_Baby_GetupItems, Neutral_Baby_GetupItems, Good_Baby_GetupItems,
        Angel_Baby_GetupItems;
    engine::Color Evil_fillColor, Bad_fillColor, Neutral_fillColor, Good_fillColor, Angel_fillColor;
    std::string Evil_Title, Bad_Title, Neutral_Title, Good_Title, Angel_Title;

    // [SECTION] State
    /// Taken from the meter on the first frame.
    engine::Ref<engine::Image> FillImage;
    engine::Ref<engine::Text> FillTitleTxt;
    engine::Ref<PickUp> currentPickUp;
    ObjectType currentObjectType = ObjectType::Positive;
    float initialMomVal = 0;
    bool hasUpgradedToGoodMom = false;
    bool hasUpgradedToAngelMom = false;
    bool BabyHasBorn = false;
    bool BabyHasCar = false;
    /// Animator parameter (the engine's animator is addressed by name).
    static inline std::string Carrybaby = "carrybaby";
    /// The idle copy of the mom made at the finish.
    Obj FinalIdleMom;
    bool pickManOnce = false;

    // [SECTION] Tuning
    static constexpr float kGoodFrom = 0.6f;
    static constexpr float kAngelFrom = 0.8f;
    static constexpr float kReviveGain = 0.4f;
    /// The mom's change for a weed, a trash hit (down) and the wings reward (up).
    static constexpr float kCommonHitStep = 0.05f;
    static constexpr float kFinishWalkSpeed = 3.0f;
    static constexpr float kFillFadeSeconds = 0.5f;
    static constexpr int kFailDelayMs = 500;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] The level's hooks
    bool OnCommonHit(CommonHit hit) override;
    void OnFinishNeedleStop() override;
    bool StoreChosenAction(int actionID) override;
    void PlayChosenAction() override;
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    // [SECTION] Meter and states
    void ChangeMomState(float progressVal);
    void UpdateMomProgressStatus(float val);
    void CheckForAndFailLevel();
    void LevelFail();
    engine::DelaySequence LevelFailSequence();
    [[nodiscard]] bool WillMotherStateChangeToGood(float val) const;
    [[nodiscard]] bool WillMotherStateChangeToAngel(float val) const;
    void SetAllGetups_Off();
    void SetMomBabyDressesTo_EvilMom();
    void SetMomBabyDressesTo_BadMom();
    void SetMomBabyDressesTo_NeutralMom();
    void SetMomBabyDressesTo_GoodMom();
    void SetMomBabyDressesTo_AngelMom();
    void SwirlMe();

    // [SECTION] Rewards and the needle
    void RewardBabyCar();
    void ReviveAwarded();

    // [SECTION] Sequences
    engine::TimedSequence MakeLove();
    void StartMakeLove();

    // [SECTION] Animation
    void ResetAllBabyBools();
    void SetBabyWalktoCryWalk();
    void SetBabyWalktoCrawl();
    void SetBabyWalktoNormal();
    void SetBabyWalktoHappy();
    void SetBabyWalktoIdle();
    void SetBabyWalktoIdleStand();
    void SetMaleWalktoNormal();
    void SetMaleWalktoIdle();

    // [SECTION] Helpers
    /// The state of a meter value; false for a negative value (no state).
    static bool StateOf(float val, MomState& out);
    /// The meter's value now (0 without a meter).
    [[nodiscard]] static float MeterValue();
    /// The scene-data problems of this component (short arrays, a variant without a start
    /// value), one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(int variantCount) const;

  protected:
    engine::Component& FinaleOwner() override { return *this; }
    /// The baby stands at a landing and walks on with the grown-up.
    void OnLandingPause() override { SetBabyWalktoIdleStand(); }
    void OnLandingWalkOn() override { SetBabyWalktoNormal(); }

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    /// A failure cut the curtain scene short: its partner and hearts leave, the curtains open
    /// and, the baby not being born, a later male pickup may play it again.
    void AbandonCurtainScene();
};

} // namespace game
