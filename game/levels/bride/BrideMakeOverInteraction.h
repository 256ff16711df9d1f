#pragma once
// The bride make-over level's controller, on the player next to the common interaction controller.
// The meter is the bride's beauty. Choice pickups put on a good or a bad dress, hair style, flower
// head band, necklace or bouquet (each an item of its kind, by the pickup's item id), spray a good
// or bad perfume, give a ring or a shower; a dirt patch on the floor spoils everything she wears at
// once. The run starts on the sad walk. At the finish line the meter is stored; a bride at or
// above the threshold is restored to the good variants of what she wears, and the wedding stage
// (BrideMakeOverFinishController) is activated; at its trigger the stage plays the ending.
//
// Item ids index the scene's arrays; an id outside its array logs one line naming the field and
// that step changes no item (the meter, pace and sounds still follow the pickup).

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
} // namespace engine

namespace game {

class BrideMakeOverInteraction : public LevelInteraction<BrideMakeOverInteraction> {
    MS_COMPONENT(BrideMakeOverInteraction)
  public:
    // [SECTION] Scene data
    /// Meter change of a dirt patch.
    float DirtOnFloorProgressValue = -0.65f;
    /// The wedding stage, saved inactive; activated at the finish line.
    ObjRef LevelFinishAnim;
    /// Clothes-change effect and good-shower effect; only ever switched on.
    ObjRef DressTransVFX;
    ObjRef GoodShowerVFX;
    /// The variants of each item on the bride, by item id; a good and a bad array of one item
    /// have the same length.
    ObjRefs Dresses_Good, Dresses_Bad, Hair_Good, Hair_Bad, FlowerHeadBands_Good, FlowerHeadBands_Bad,
        Necklaces_Good, Necklaces_Bad, Bouquets_Good, Bouquets_Bad, Perfumes_Good, Perfumes_Bad, AngelWings, Rings;

    // [SECTION] State
    engine::Ref<PickUp> currentPickUp;
    ObjectType currentObjectType = ObjectType::Positive;
    int currentDress_Id = 0;
    int currentHair_Id = 0;
    int currentHeadBand_Id = 0;
    int currentNecklace_Id = 0;
    int currentBouquet_Id = 0;
    bool isWearing_HeadBand = false;
    bool isWearing_Necklace = false;
    bool isWearing_Bouquet = false;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "BrideMakeOver_EasyOnce";
    static constexpr float kEasyThreshold = 0.3f;
    static constexpr float kEasyThresholdFlow2 = 0.4f;
    /// The first variant starts half full.
    static constexpr float kFirstVariantStart = 0.5f;
    static constexpr float kStageWalkSpeed = 3.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Restores the good variant of everything worn; the bad perfume goes.
    void GoodShowerApply();
    /// Spoils everything worn; wings and rings go.
    void BadShowerApply();

    /// Applies one choice pickup's item change to the bride.
    void ApplyItem(engine::SceneObject& pickupObject, BrideMakeOverPickUpType kind, int id, ObjectType type);

    // [SECTION] Level hooks
    bool OnCommonHit(CommonHit hit) override;
    [[nodiscard]] bool StartsRunUnhappy() const override { return true; }
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;
    bool StoreChosenAction(int actionID) override;
    void PlayChosenAction() override;

    /// The scene-data problems of this component, one line each; empty when sound. `pickups`
    /// are the level's choice pickups: every item id they can carry must index its arrays.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnDirtOnFloor(engine::SceneObject& patch);
    void OnFinish(engine::SceneObject& finish);
    void OnFinishInteraction(engine::SceneObject& trigger);
    /// Hides both arrays of a slot and shows the good or bad variant `id`; false (one line naming
    /// the field) when `id` is outside the array.
    bool Wear(const ObjRefs& good, const ObjRefs& bad, int id, bool positive, const char* goodField,
              const char* badField);
    /// Dress and hair, and the bouquet, head band and necklace she wears, all good or all bad, each
    /// by its slot's id.
    void WearAll(bool good);
};

} // namespace game
