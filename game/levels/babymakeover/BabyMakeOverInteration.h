#pragma once
// The baby make-over level's controller, on the player next to the common interaction controller.
// The meter is the baby's beauty. Choice pickups put on a diaper, a dress, a hair style, a hat or
// a toy (each an item of its kind, by the pickup's item id), recolour the hair or only move the
// meter. At the finish a meter at or above the threshold lets the baby run on over the multiplier
// stages x2 to x5: it stops at the first stage whose rule its meter meets, cheers, and the level
// completes 5 s later. Below the threshold, or on running into a solid hurdle, the baby cries and
// the fail panel opens 5.5 s later (no revive). The first play of variant 0 lowers the threshold
// once, by the level-flow flag.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Multiplier.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace game {

class BabyMakeOverInteration : public LevelInteraction<BabyMakeOverInteration> {
    MS_COMPONENT(BabyMakeOverInteration)
  public:
    // [SECTION] Scene data
    /// The camera rig of the ending scenes; moved to the player when an ending starts.
    ObjRef finishCamera;
    /// The diaper model; carries a MeshRenderer whose material diapersMats[i] replaces.
    ObjRef diapers;
    /// Shown when the diaper, dress, hair or hat changes.
    ObjRef transitionFx;
    /// Tears, shown on failure.
    ObjRefs CryParticles;
    /// Indexed by a Diaper pickup's item id.
    std::vector<engine::Material> diapersMats;
    /// Indexed by the item id of a Dress, Hair, Hat and Toy pickup; each hair carries mesh
    /// renderers that a hair spray recolours.
    ObjRefs dresses, hairs, hats, toys;
    /// Indexed by a HairSpray pickup's item id.
    std::vector<engine::Color> hairColors;

    // [SECTION] State
    /// The last choice pickup taken.
    engine::Ref<PickUp> currentPickUp;
    /// The baby has stopped at a multiplier stage (the completion is under way).
    bool stoppedAtStage = false;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "BabyMakeOver_EasyOnce";
    static constexpr float kEasyThreshold = 0.2f;
    static constexpr float kEasyThresholdFlow2 = 0.4f;
    /// The highest meter that stops at x2, and at x3.
    static constexpr float kStopAtX2UpTo = 0.6f;
    static constexpr float kStopAtX3UpTo = 0.8f;
    static constexpr int kWinWaitMs = 3000;
    static constexpr int kCompleteWaitMs = 5000;
    static constexpr int kFailWaitMs = 5500;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    /// At the finish: success (the run goes on to the stages) or the failure, decided once.
    void CheckLevelCompleteFail();
    /// The baby stops and cheers; the level completes 5 s later.
    void LevelComplete();
    /// The baby stops and cries; the fail panel opens 5.5 s later. Decided once per run.
    void LevelFail();
    /// The ending's camera takes over from the runner camera, at the player.
    void StartFinishAnim();

    /// Applies one choice pickup's item change (kind and item id) to the baby.
    void ApplyItem(BabyMakeOverPickUpType kind, int itemId);
    /// Whether the baby stops at a stage of `stage` with the meter at `value`.
    [[nodiscard]] static bool StopsAt(Multiplier stage, float value);

    // [SECTION] Level hooks
    /// After the run is decided, common obstacles and bonuses change nothing.
    bool OnCommonHit(CommonHit hit) override;
    [[nodiscard]] bool StartsRunUnhappy() const override { return true; }
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The scene-data problems of this component, one line each; empty when sound. `pickups`
    /// are the level's choice pickups: every item id they can carry must index its array.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    void OnStageStop(engine::SceneObject& stage);
    engine::DelaySequence WinSequence();
    engine::DelaySequence LevelCompleteSequence(LevelScope::Token alive);
};

} // namespace game
