#pragma once
// The career level's controller, on the player next to the common interaction controller and the
// staircase finale. The meter ("Career") measures how well the child keeps to a career. The first
// choice pickup taken fixes the career (Option1 or Option2) and the prop the child will carry; it
// never moves the meter. From then on every enabled career pickup on the track turns good for the
// chosen career (+0.1, its positive look) or bad for the other (-0.1, its negative look). While
// the meter is at or above the threshold the child runs happily with the career's props. At the
// finish a meter at or above the threshold climbs the staircase; below it the level fails (no
// revive). The first play of variant 0 lowers the threshold once, by the level-flow flag.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/levels/kit/SceneHelpers.h"
#include "engine/core/Signal.h"
#include "game/levels/stairs/StairLevelInteraction.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class PickUp;

/// The two careers a run can take.
enum class career { Option1 = 0, Option2 = 1 };
/// The career a career pickup belongs to.
enum class careerPicks { Option1 = 0, Option2 = 1 };

/// The listeners of OnCareerPicked (no arguments).
using CarAttach = engine::Signal<>;

class CareerInteraction : public StairLevelInteraction<CareerInteraction> {
    MS_COMPONENT(CareerInteraction)
  public:
    /// The live controller, for the career pickups.
    static inline engine::Ref<CareerInteraction> instance;

    // [SECTION] Scene data
    /// The career props on the running child, by prop index.
    ObjRefs playerProps;
    /// The same props on the grown-up of the staircase, same index.
    ObjRefs playerPropsGrowUpKid;
    /// Shown with prop 0 (the footballer's ball), on the child and on the grown-up.
    ObjRef football;
    ObjRef footballGrowUpKid;

    // [SECTION] Run state
    /// The chosen career's prop index (the first choice pickup's item id).
    int propID = 0;
    career careerChoosed = career::Option1;
    /// Raised once, when the first choice pickup chooses a career.
    static inline CarAttach OnCareerPicked{"OnCareerPicked listener"};
    /// The first choice pickup has been taken (with or without choosing a career).
    bool _once = false;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "Career_EasyOnce";
    static constexpr float kEasyThreshold = 0.2f;
    static constexpr float kEasyThresholdFlow2 = 0.4f;
    static constexpr float kMatchValue = 0.1f;
    static constexpr int kFailPanelMs = 1500;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Operations
    /// The child's walk and props for a meter value: happy with the career's props at or above
    /// the threshold, the normal walk without props below it.
    void ChangeAnimationState(float playerProgress);
    /// At the finish: the staircase at or above the threshold, the failure below it; decided once.
    void CheckLevelCompleteFail();
    /// The child cries and stops; the fail panel opens 1.5 s later. Once per run.
    void LevelFail();

    // [SECTION] Level hooks
    /// Before the career is chosen any career choice is good; afterwards a pickup is as good as
    /// its value for the chosen career.
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The meter's value now (the last shown value without a meter).
    [[nodiscard]] static float MeterValue();
    /// The threshold the finish and the props compare with (the player's happyEndThreshold).
    [[nodiscard]] static float Threshold();
    /// The scene-data problems of this component, one line each; empty when sound. `pickups` are
    /// the scene's choice pickups: every career choice's item id must index both prop arrays.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    void ShowProps(bool on);
};

} // namespace game
