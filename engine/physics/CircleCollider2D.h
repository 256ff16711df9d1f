#pragma once
// CircleCollider2D: a circle around `offset`; the radius grows with the larger of the X and Y
// scales.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    MS_COMPONENT(CircleCollider2D)
  public:
    Vec2 offset;
    float radius = 0.5f;

    [[nodiscard]] physics::LocalShape2D Shape() const override;
};

} // namespace engine
