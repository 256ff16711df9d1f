#pragma once
// On an "Escalator" offer trigger: where the ride starts. The platform (steps and rails, with the
// "FreeMagnet" trigger at its top) is saved inactive and appears only when the ride is granted,
// so a runner who did not take it passes underneath and never reaches the top.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace game {

class EscalatorLaunch : public engine::Component {
    MS_COMPONENT(EscalatorLaunch)
  public:
    /// Where the player boards (position and rotation).
    engine::Ref<engine::SceneObject> PlayerBoardPosition;
    /// The escalator itself, inactive until the ride.
    engine::Ref<engine::SceneObject> EscalatorPlatform;

    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
