#pragma once
// A decoration at the end of the sandwich track that takes one slice: the slice vanishes into
// it and it plays its animation.

#include "engine/core/Component.h"

namespace game {

class SandwichEndAnimation : public engine::Component {
    MS_COMPONENT(SandwichEndAnimation)
  public:
    /// Plays the object's animation, if it has one.
    void PlayAnim();
};

} // namespace game
