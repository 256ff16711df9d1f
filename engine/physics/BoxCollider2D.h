#pragma once
// BoxCollider2D: a rectangle of `size` around `offset`, turning with its object about Z.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    MS_COMPONENT(BoxCollider2D)
  public:
    Vec2 offset;
    Vec2 size{1, 1};

    [[nodiscard]] physics::LocalShape2D Shape() const override;
};

} // namespace engine
