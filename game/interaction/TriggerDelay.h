#pragma once
// Runs its scene event Delay seconds after each time it is enabled.

#include "engine/data/EventList.h"

namespace game {

class TriggerDelay : public engine::Component {
    MS_COMPONENT(TriggerDelay)
  public:
    float Delay = 0;
    engine::EventList TriggerFunction;

    void OnEnable() override;
};

} // namespace game
