/*
 * Describes the sphere in the object's local terms; the radius goes out as set, with no scale
 * applied here.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/Registry.h"
namespace engine {

physics::LocalShape SphereCollider::Shape() const {
    physics::LocalShape s;
    s.kind = physics::ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

MS_REGISTER(SphereCollider) {
    r.Base<Collider>().MS_FIELD(center).MS_FIELD(radius);
}

} // namespace engine
