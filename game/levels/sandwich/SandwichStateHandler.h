#pragma once
// One bread slice of the sandwich chain. It handles what the slice itself runs into: bills and
// the magnet as the player does, ingredient gates (the topping of the gate's kind shows on this
// slice, the run slows to 4 while inside), gates that add a slice, hurdles that knock it off, the
// finish line, and at the serving end the decorations, the counter and the platforms' shine.
// Whatever leaves the slice's trigger sets the run back to 6.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/PickUp.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class ClipPlayer;
class Collider;
} // namespace engine

namespace game {

class SandwichStateHandler : public engine::Component {
    MS_COMPONENT(SandwichStateHandler)
  public:
    static constexpr int kToppingCount = 13;
    static constexpr int kGateSpeed = 4;
    static constexpr int kRunSpeed = 6;

    // [SECTION] Scene data
    /// The slice's upper bread; a grill takes it off.
    engine::Ref<engine::SceneObject> topBread;
    /// Indexed by SandwichPickups; each saved inactive.
    std::vector<engine::Ref<engine::SceneObject>> sandwichToppings;

    /// The slice's animation (the default clip plays on each topping), found on its first frame.
    engine::Ref<engine::ClipPlayer> _animation;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Shows topping `type`; false (logged, nothing shown) when the slice has no such topping.
    bool ShowTopping(SandwichPickups type);
    /// The end of "BreadSliceDestroy": the slice is gone.
    void TurnOff();
    /// Follows `previousObj`: x eased towards it, z one unit beyond it.
    void UpdatePosition(engine::SceneObject& previousObj);

    /// The scene-data problems of a slice template, one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
