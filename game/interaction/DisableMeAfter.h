#pragma once
// Deactivates its object lifeTime seconds after each enabling. The pending call is kept when the
// object is disabled earlier, so it still hides it when the time comes.

#include "engine/core/Component.h"

namespace game {

class DisableMeAfter : public engine::Component {
    MS_COMPONENT(DisableMeAfter)
  public:
    float lifeTime = 1.5f;

    void OnEnable() override;
    void HideMe();
};

} // namespace game
