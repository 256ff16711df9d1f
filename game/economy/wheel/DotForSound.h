#pragma once
// A peg on the fortune wheel: it ticks whenever a 2D collider (the pointer) hits it.

#include "engine/core/Component.h"

#include <string>

namespace game {

class DotForSound : public engine::Component {
    MS_COMPONENT(DotForSound)
  public:
    std::string pointSprite;

    void Start() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

} // namespace game
