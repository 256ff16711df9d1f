#pragma once
// On a "Rocket" offer trigger: the places and objects of one rocket flight. The flight group
// (the animated rocket with the rider's seat) and the flight's camera group are saved inactive;
// the rocket model stays where it landed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

class RocketLaunch : public engine::Component {
    MS_COMPONENT(RocketLaunch)
  public:
    /// The state of RocketFlightAnimator that flies the rocket.
    static constexpr const char* kFlightState = "RocketFlight";

    engine::Ref<engine::SceneObject> PlayerBoardPosition;
    engine::Ref<engine::SceneObject> LandPlatform;
    engine::Ref<engine::SceneObject> PlayerLandPosition;
    engine::Ref<engine::SceneObject> LandPuffParticles;
    /// Inactive at start.
    engine::Ref<engine::SceneObject> RocketFlight;
    /// Has the state "RocketFlight".
    engine::Ref<engine::Animator> RocketFlightAnimator;
    /// Where the rider's copy sits, inside the animated rocket.
    engine::Ref<engine::SceneObject> RocketFlightParent;
    /// The flight's camera and effects, inactive at start.
    engine::Ref<engine::SceneObject> RocketFlightAnim;
    engine::Ref<engine::SceneObject> RocketMesh;

    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
