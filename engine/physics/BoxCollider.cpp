/*
 * Packs the box's center and size into a LocalShape for the physics, and registers both on top of
 * Collider's fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/Registry.h"
namespace engine {

physics::LocalShape BoxCollider::Shape() const {
    physics::LocalShape s;
    s.kind = physics::ShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

MS_REGISTER(BoxCollider) {
    r.Base<Collider>().MS_FIELD(center).MS_FIELD(size);
}

} // namespace engine
