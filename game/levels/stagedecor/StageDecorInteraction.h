#pragma once
// The stage-decor level's controller, on the player next to the common interaction controller.
// The meter is the stage ("Stage"). Each choice pickup decorates the way to the wedding stage
// (rows of chairs, trees, flowers, sparks along the track, a rug rolled out ahead) or changes the
// whole scene (sky with its fog colour and day-time scenery, weather, fireworks). Chairs, trees
// and flowers come once per run; rugs and sparks at every pickup of their kind; sky, weather and
// the stage floor's material follow the latest pickup.
//
// At the finish line the meter is stored (PlayerController::playerProgressValue), the stage
// (LevelFinishAnim, with a BrideMakeOverFinishController) is activated and the player walks up to
// it; at "StageStop" the runner stops and the stage's finish controller plays the ending it judged
// from the stored meter. Every scene array is indexed by the pickup's item id: an id outside it
// logs one line naming the field and skips that step.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class StageDecorInteraction : public LevelInteraction<StageDecorInteraction> {
    MS_COMPONENT(StageDecorInteraction)
  public:
    // [SECTION] Scene data
    /// The stage with its BrideMakeOverFinishController, saved inactive; shown at the finish line.
    ObjRef LevelFinishAnim;
    /// The stage floor (a MeshRenderer on it or below); a trees pickup gives it platformMats[id].
    ObjRef platform;
    /// Shown by a fireworks pickup.
    ObjRef fireworks;
    /// The groups holding each decoration's anchors. Their scene position is an offset from the
    /// pickup: the first pickup of the kind adds its world z (sparks: every pickup adds it again).
    ObjRef chairsMain, tressMain, flowerMain, sparksMain;
    /// Templates, indexed by the pickup's item id (the rug templates carry an animation).
    ObjRefs chairsPrefab, tressPrefab, flowersPrefab, sparksPrefab, rugPrefab;
    /// The anchors a row is filled along; rugsPos[0] is moved to just after each rug pickup.
    ObjRefs chairsPos, treesPos, flowersPos, sparksPos, rugsPos;
    /// The scenery of each sky (sun, moon, clouds ...), indexed by a sky pickup's id.
    ObjRefs dayTimeObjects;
    /// Indexed by a weather pickup's id.
    ObjRefs weathers;
    /// Indexed by a trees pickup's id.
    std::vector<engine::Material> platformMats;
    /// Sky looks and fog colours, indexed by a sky pickup's id.
    std::vector<engine::SkyMaterial> skyboxes;
    std::vector<engine::Color> fogColors;

    // [SECTION] State
    /// The last choice pickup taken.
    engine::Ref<PickUp> currentPickUp;
    bool ChairsOncePick = false;
    bool TreesOncePick = false;
    bool FlowersOncePick = false;
    /// The finish line was passed (the meter is stored, the stage is on).
    bool finishReached = false;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "StageDecor_EasyOnce";
    static constexpr float kStartMeter = 0.4f;
    static constexpr float kEasyThreshold = 0.2f;
    static constexpr float kEasyThresholdFlow2 = 0.4f;
    static constexpr float kStageWalkSpeed = 3.0f;
    /// A rug starts this far past its pickup.
    static constexpr float kRugAhead = 2.0f;
    /// Between one pair of a row's copies and the next.
    static constexpr float kPairWait = 0.1f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The finish line: the walk slows, the player is led to the centre and the stage is shown.
    void GoToStage();
    /// Applies one choice pickup's decoration or scene change; `z` is the pickup's world z.
    void ApplyPickup(StageDecorPickUpType kind, int id, float z);

    /// Fill a row of anchors with copies of the template of currentPickUp's item, two by two.
    engine::TimedSequence OneByOneAnimationChairs(ObjRefs go);
    engine::TimedSequence OneByOneAnimationTree(ObjRefs go);
    engine::TimedSequence OneByOneAnimationFlowers(ObjRefs go);
    engine::TimedSequence OneByOneAnimationSparks(ObjRefs go);

    // [SECTION] Level hooks
    bool StoreChosenAction(int actionID) override;
    void PlayChosenAction() override;
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The scene-data problems of this component, one line each; empty when sound. `pickups`
    /// are the level's choice pickups: every item id they can carry must index the arrays its
    /// kind uses.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    void OnStageStop(engine::SceneObject& stage);
    /// Moves `main` by `z` along the world z and shows it.
    static void MoveAndShow(const ObjRef& main, float z);
    engine::TimedSequence FillRow(ObjRefs anchors, const ObjRefs& templates, const char* field);
};

} // namespace game
