#pragma once
// The finish line's confetti: shown only when the meter reached the happy threshold.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class FinishVFX : public engine::Component {
    MS_COMPONENT(FinishVFX)
  public:
    std::vector<engine::Ref<engine::SceneObject>> AllConfetti;

    void TriggerConfettiBlast();
};

} // namespace game
