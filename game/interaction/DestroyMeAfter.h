#pragma once
// Destroys its object lifeTime seconds after its first frame.

#include "engine/core/Component.h"

namespace game {

class DestroyMeAfter : public engine::Component {
    MS_COMPONENT(DestroyMeAfter)
  public:
    float lifeTime = 3;

    void Start() override;
};

} // namespace game
