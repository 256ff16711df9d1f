#pragma once
// A group of balloons tied to the characters of an ending. When the ending is judged, a happy
// one (the judged meter value at or above the player's happy threshold) frees every balloon, an
// unhappy one pops them all.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game {

class Balloon;

class BalloonController : public engine::Component {
    MS_COMPONENT(BalloonController)
  public:
    /// The runner's walk speed once the ending is judged.
    static constexpr float kEndingWalkSpeed = 4.0f;

    /// The group's balloons (scene data).
    std::vector<engine::Ref<Balloon>> BalloonMoveUps;
    bool happyEnd = false;

    /// Reads PlayerController::playerProgressValue, which the ending has set to the judged value.
    void FreeAllBalloons();

    /// For the asset checker: empty or missing balloons, movers left enabled.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
