#pragma once
// The staircase on which the player's character grows up, for the level types that end on it
// (the baby-raise level's controller is a finale of its own): the finale (StairFinale) with
// the climb's start and the level data that tells the climbing levels apart.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/levels/stairs/StairFinale.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class TrailRenderer;
} // namespace engine

namespace game {

class StairGrowUpController : public engine::SceneSingleton<StairGrowUpController>, public StairFinale {
    MS_COMPONENT(StairGrowUpController)
  public:
    StairGrowUpController() : StairFinale("StairGrowUpController", {}) {}

    /// Controller asset given to the player's animator when the staircase begins.
    std::string NormalRunnerAnimator;
    /// Optional.
    engine::Ref<engine::SceneObject> SpeedVfx;
    /// Optional.
    engine::Ref<engine::TrailRenderer> SpeedTrailEffect;
    bool TakeTrigger = false;
    engine::Ref<engine::Animator> BabyAnimator;
    /// Level data: when the climb begins, BabyAnimator becomes the player's animator and the
    /// child walks ("NormalWalk"); the naughty-baby level climbs so.
    bool ChildUsesPlayerAnimator = false;
    /// Level data: the runner walks on as the climb begins (the career level).
    bool RunnerWalksOnAtStart = false;

    static constexpr float kStairWalkSpeed = 3.5f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// TotalGrowth from PlayerController.playerProgressValue: floor(v x 5) within 1..4.
    void SetTotalGrowth();
    void TriggerGrowth();

    void ResetAllBabyBools();
    void SetBabyWalktoNormal();

    /// The scene-data problems of this component (short arrays), one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  protected:
    engine::Component& FinaleOwner() override { return *this; }
};

} // namespace game
