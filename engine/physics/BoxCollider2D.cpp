/*
 * Packs offset and size into a LocalShape2D for the 2D physics, and registers both on top of
 * Collider2D's fields.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/Registry.h"
namespace engine {

physics::LocalShape2D BoxCollider2D::Shape() const {
    physics::LocalShape2D s;
    s.kind = physics::ShapeKind2D::Box;
    s.offset = offset;
    s.size = size;
    return s;
}

MS_REGISTER(BoxCollider2D) {
    r.Base<Collider2D>().MS_FIELD(offset).MS_FIELD(size);
}

} // namespace engine
