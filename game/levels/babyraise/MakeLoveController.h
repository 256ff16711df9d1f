#pragma once
// Gives steering back LifeTime real-time seconds after its first frame: placed in a variant
// where a scene takes steering away and should hand it back on its own.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class MakeLoveController : public engine::Component {
    MS_COMPONENT(MakeLoveController)
  public:
    float LifeTime = 0;

    void Start() override;
    engine::TimedSequence MakeLove();
};

} // namespace game
