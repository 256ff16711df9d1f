#pragma once
// The staircase on which the player's character grows up, for the level types that end on it
// (the baby-raise level keeps its own copy with its own timings). The meter value at the end
// fixes 1 to 4 growth steps; each "FinishInteraction" landing shows the next stage. Below the
// top the grown-up walks away with a partner and the "StageStop" trigger completes the level; at
// the top the choices camera, the 4x finish needle and the final boy's scene follow.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class TrailRenderer;
} // namespace engine

namespace game {

class TakeStairsDown;

class StairGrowUpController : public engine::SceneSingleton<StairGrowUpController> {
    MS_COMPONENT(StairGrowUpController)
  public:
    /// Controller asset given to the player's animator when the staircase begins.
    std::string NormalRunnerAnimator;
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
    engine::Ref<engine::SceneObject> FinalAdultBoy;
    engine::Ref<engine::SceneObject> Stair4XToOff;
    /// Optional.
    engine::Ref<engine::SceneObject> SpeedVfx;
    /// Optional.
    engine::Ref<engine::TrailRenderer> SpeedTrailEffect;
    /// Animator parameter (the engine's animator is addressed by name).
    static inline std::string InputVertical = "InputVertical";
    bool TakeTrigger = false;
    engine::Ref<engine::Animator> BabyAnimator;
    /// Level data: when the climb begins, BabyAnimator becomes the player's animator and the
    /// child walks ("NormalWalk"); the naughty-baby level climbs so.
    bool ChildUsesPlayerAnimator = false;
    /// Level data: the runner walks on as the climb begins (the career level).
    bool RunnerWalksOnAtStart = false;

    static constexpr float kStairWalkSpeed = 3.5f;
    static constexpr int kTopGrowth = 4;
    static constexpr int kMinTakeStairsDowns = 3;
    static constexpr int kMinStairGrownUps = 4;
    static constexpr int kMinPuffs = 4;
    static constexpr int kMinStairPartners = 3;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// TotalGrowth from PlayerController.playerProgressValue: floor(v x 5) within 1..4.
    void SetTotalGrowth();
    void TriggerGrowth();
    void TriggerFinalBoyInteraction();

    engine::TimedSequence WalkAwayWithPartner();
    engine::TimedSequence WalkAwayWithPartnerEnd();
    engine::TimedSequence StairTopChooseXGame();
    void StartWalkAwayWithPartner();
    void StartWalkAwayWithPartnerEnd();
    void StartStairTopChooseXGame();

    void SetWalktoNormal(engine::Animator* anim);
    void SetWalktoIdle(engine::Animator* anim);
    void ResetAllBabyBools();
    void SetBabyWalktoNormal();

    /// Growth steps for a meter value: floor(v x 5), 0 becoming 1 and 5 (or more) becoming 4.
    static int GrowthForProgress(float progress);
    /// The scene-data problems of this component (short arrays), one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
