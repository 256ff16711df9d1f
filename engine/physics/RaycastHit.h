#pragma once
// RaycastHit: where a ray met a collider.

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point;
    Vec3 normal; // unit, the surface's outward normal at the point
    float distance = 0;
    Collider* collider = nullptr;
};

} // namespace engine
