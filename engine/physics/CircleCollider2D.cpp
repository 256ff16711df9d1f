/*
 * Packs offset and radius into a LocalShape2D tagged as a circle, and registers both on top of
 * Collider2D's fields.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/data/Registry.h"
namespace engine {

physics::LocalShape2D CircleCollider2D::Shape() const {
    physics::LocalShape2D s;
    s.kind = physics::ShapeKind2D::Circle;
    s.offset = offset;
    s.radius = radius;
    return s;
}

MS_REGISTER(CircleCollider2D) {
    r.Base<Collider2D>()
        .MS_FIELD(offset)
        .MS_FIELD(radius);
}

} // namespace engine
