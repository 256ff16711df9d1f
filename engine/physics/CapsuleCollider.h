#pragma once
// CapsuleCollider: a capsule along the local Y axis around `center`. `height` is the whole
// length, caps included (below 2 * radius it is a sphere); the height follows the Y scale, the
// radius the larger of the X and Z scales.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    MS_COMPONENT(CapsuleCollider)
  public:
    ShapeField<Vec3> center;
    ShapeField<float> radius{0.5f};
    ShapeField<float> height{2.0f};

    [[nodiscard]] physics::LocalShape Shape() const override;
};

} // namespace engine
