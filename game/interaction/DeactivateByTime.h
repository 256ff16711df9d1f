#pragma once
// Deactivates its object DeactivateTime seconds after each enabling; disabling it first cancels.

#include "engine/core/Component.h"

namespace game {

class DeactivateByTime : public engine::Component {
    MS_COMPONENT(DeactivateByTime)
  public:
    float DeactivateTime = 3;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
