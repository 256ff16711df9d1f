#pragma once
// BoxCollider: a box of `size` around `center`, in its object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    MS_COMPONENT(BoxCollider)
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};

    [[nodiscard]] physics::LocalShape Shape() const override;
};

} // namespace engine
