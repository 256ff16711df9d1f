/*
 * Passes center, radius and height to the physics unchanged, without clamping a height below twice
 * the radius, and registers all three fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/Registry.h"
namespace engine {

physics::LocalShape CapsuleCollider::Shape() const {
    physics::LocalShape s;
    s.kind = physics::ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

MS_REGISTER(CapsuleCollider) {
    r.Base<Collider>()
        .MS_FIELD(center)
        .MS_FIELD(radius)
        .MS_FIELD(height);
}

} // namespace engine
