#pragma once
// BoxCollider: a box of `size` around `center`, in its object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    MS_COMPONENT(BoxCollider)
  public:
    ShapeField<Vec3> center;
    ShapeField<Vec3> size{Vec3{1, 1, 1}};

    [[nodiscard]] physics::LocalShape Shape() const override;
};

} // namespace engine
