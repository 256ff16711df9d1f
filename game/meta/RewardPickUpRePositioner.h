#pragma once
// RewardPickUpRePositioner: puts the meta house's rewarded pickups in place on each visit. One of
// them, the next in turn every visit ("PrimaryRewardedMeta", wrapping after the last), stands at
// a prominent spot drawn from PrimaryPositions; the others, shuffled, take SecondaryPositions in
// order. A position list too short for its pickups leaves the rest where the scene put them (the
// asset checker reports it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class RewardPickUpRePositioner : public engine::Component {
    MS_COMPONENT(RewardPickUpRePositioner)
  public:
    static inline const std::string PrimaryKey = "PrimaryRewardedMeta";

    // [SECTION] Scene data
    std::vector<engine::Ref<engine::SceneObject>> AllRewardedPicks;
    std::vector<engine::Ref<engine::SceneObject>> PrimaryPositions;
    std::vector<engine::Ref<engine::SceneObject>> SecondaryPositions;

    // [SECTION] State
    std::vector<engine::Ref<engine::SceneObject>> AllSecondaryPicks;
    int CurrentPrimary = 0;
    engine::Ref<engine::SceneObject> currentPrimaryPickUp;
    engine::Ref<engine::SceneObject> currentPrimaryPos;

    void Start() override;

    /// Shuffles `list` in place (each order equally likely).
    static void ShuffleList(std::vector<engine::Ref<engine::SceneObject>>& list);

    /// What a meta scene's data lacks for the code above (the asset checker's rule).
    [[nodiscard]] static std::vector<std::string> SceneDataProblems(const engine::Scene& scene);
};

} // namespace game
