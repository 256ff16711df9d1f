#pragma once
// TemplateInteraction: copy this folder to game/levels/<yourtype>/, rename the class to
// <YourType>Interaction and keep what your level needs. It is the level type's controller, on the
// player object next to PlayerInteractionController (which handles cash, weeds, wings, magnet and
// the finish report on its own).

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class TemplateInteraction : public LevelInteraction<TemplateInteraction> {
    MS_COMPONENT(TemplateInteraction)
  public:
    // [SECTION] Scene data (designer-set)
    /// The meter's start value per level variant.
    std::vector<float> LevelViseinitialHealths;
    /// Shown for a good ending.
    ObjRef HappyEnding;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] The kit's hooks: override only what the level has
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

  private:
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnFinish(engine::SceneObject& finish);
    engine::DelaySequence Ending(LevelScope::Token alive);
};

} // namespace game
