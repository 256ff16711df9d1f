#pragma once
// The staircase finale, the one piece the controllers of the climbing levels derive from (the
// baby-raise level's controller and StairGrowUpController). The meter at the finish fixes 1 to 4
// growth steps; each "FinishInteraction" landing shows the next stage. Below the top the grown-up
// walks away with a partner and the "StageStop" trigger completes the level; at the top the
// choices camera, the 4x finish needle and the final boy's scene follow.
//
// What differs between the owners is data: the sequence timings, and what the owner's own child
// animator does at a landing (OnLandingPause / OnLandingWalkOn). The fields are scene data of the
// owner; RegisterStairFinale registers them under the names the scene files use, with the 4x
// needle's stop (FinishNeedle::stop) as the static "playerNeedleStop".

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/data/TypeBuilder.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/levels/stairs/TakeStairsDown.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Component;
} // namespace engine

namespace game {


struct StairFinaleTimings {
    /// From the last landing below the top until the partner walks up.
    double partnerWaits = 1.0;
    /// The partner's walk to the grown-up.
    double partnerWalks = 1.2;
    /// The pair walking away before the runner camera stops following.
    double pairWalks = 2.25;
};

class StairFinale {
  public:
    int GrowUpCounter = 0;
    int TotalGrowth = 0;
    /// At least 3; entry TotalGrowth - 1 at an end below the top.
    std::vector<engine::Ref<TakeStairsDown>> TakeStairsDowns;
    /// At least 4; indexed by GrowUpCounter; each with an animator ("InputVertical").
    std::vector<engine::Ref<engine::SceneObject>> StairGrownUps;
    /// At least 4.
    std::vector<engine::Ref<engine::SceneObject>> GrowUpPuffParticles;
    /// At least 3; entry GrowUpCounter - 1; each with a disabled mover and an animator.
    std::vector<engine::Ref<engine::SceneObject>> StairPartners;
    engine::Ref<engine::SceneObject> ChoicesShowCam;
    engine::Ref<engine::SceneObject> currentStairPartner;
    /// Carries a disabled FinalBoyInteraction and a disabled capsule collider.
    engine::Ref<engine::SceneObject> FinalAdultBoy;
    engine::Ref<engine::SceneObject> Stair4XToOff;

    /// Animator parameter of the grown-ups and partners (the engine's animator is addressed by name).
    static inline std::string InputVertical = "InputVertical";
    static constexpr float kWalkValue = 1.25f;
    static constexpr int kTopGrowth = 4;
    static constexpr int kMinTakeStairsDowns = 3;
    static constexpr int kMinStairGrownUps = 4;
    static constexpr int kMinPuffs = 4;
    static constexpr int kMinStairPartners = 3;

    StairFinale(const char* owner, StairFinaleTimings timings) : owner_(owner), timings_(timings) {}
    StairFinale(const StairFinale&) = default;
    StairFinale& operator=(const StairFinale&) = default;
    virtual ~StairFinale() = default;

    /// Growth steps for a meter value: floor(v x 5), 0 becoming 1 and 5 (or more) becoming 4.
    static int GrowthForProgress(float progress);
    static void SetWalktoNormal(engine::Animator* anim);
    static void SetWalktoIdle(engine::Animator* anim);
    /// A child's walk bools ("CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"): all off, or only
    /// `walk` on.
    static void ResetChildWalk(engine::Animator* anim);
    static void SetChildWalk(engine::Animator* anim, const char* walk);

    /// The staircase's two triggers ("FinishInteraction", "StageStop"); false for any other tag.
    bool OnStairTrigger(engine::SceneObject& trigger);
    /// The final boy leaves the staircase and plays his scene (after the 4x needle).
    void TriggerFinalBoyInteraction();
    void StartWalkAwayWithPartner();
    void StartWalkAwayWithPartnerEnd();
    void StartStairTopChooseXGame();

    /// Short staircase arrays, one line each, named as the owner's fields.
    void AddStairProblems(std::vector<std::string>& problems) const;

  protected:
    /// The component the finale belongs to: it runs the sequences and carries the partner away.
    virtual engine::Component& FinaleOwner() = 0;
    /// The climb pauses at a landing / walks on to the next one: the owner's child, if it has one.
    virtual void OnLandingPause() {}
    virtual void OnLandingWalkOn() {}

  private:
    void Land(engine::SceneObject& landing);
    engine::SceneObject* ShowStage(int n);
    engine::TimedSequence WalkAwayWithPartner();
    engine::TimedSequence WalkAwayWithPartnerEnd();
    engine::TimedSequence StairTopChooseXGame();

    const char* owner_;
    StairFinaleTimings timings_;
};

/// The finale's scene fields, methods and array minimums on T's registration, by their own names.
template <class T>
void RegisterStairFinale(engine::TypeBuilder<T>& r) {
    static_assert(std::is_base_of_v<StairFinale, T>);
    r.MS_STATE(GrowUpCounter)
        .MS_FIELD(TotalGrowth)
        .MS_FIELD(TakeStairsDowns)
        .MS_FIELD(StairGrownUps)
        .MS_FIELD(GrowUpPuffParticles)
        .MS_FIELD(StairPartners)
        .MS_FIELD(ChoicesShowCam)
        .MS_FIELD(currentStairPartner)
        .MS_FIELD(FinalAdultBoy)
        .MS_FIELD(Stair4XToOff)
        .MS_METHOD(TriggerFinalBoyInteraction)
        .Method("WalkAwayWithPartner", &T::StartWalkAwayWithPartner)
        .Method("WalkAwayWithPartnerEnd", &T::StartWalkAwayWithPartnerEnd)
        .Method("StairTopChooseXGame", &T::StartStairTopChooseXGame)
        .MS_STATIC_METHOD(GrowthForProgress)
        // Where the 4x needle stopped, as the finale's own.
        .Static("playerNeedleStop", &FinishNeedle::stop)
        .MinLength("TakeStairsDowns", StairFinale::kMinTakeStairsDowns)
        .MinLength("StairGrownUps", StairFinale::kMinStairGrownUps)
        .MinLength("GrowUpPuffParticles", StairFinale::kMinPuffs)
        .MinLength("StairPartners", StairFinale::kMinStairPartners);
}

} // namespace game
