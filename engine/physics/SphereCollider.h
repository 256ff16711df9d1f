#pragma once
// SphereCollider: a sphere around `center`; the radius grows with the largest scale axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    MS_COMPONENT(SphereCollider)
  public:
    ShapeField<Vec3> center;
    ShapeField<float> radius{0.5f};

    [[nodiscard]] physics::LocalShape Shape() const override;
};

} // namespace engine
