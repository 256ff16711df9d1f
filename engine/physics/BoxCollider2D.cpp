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
    r.Base<Collider2D>().Field("offset", &BoxCollider2D::offset).Field("size", &BoxCollider2D::size);
}

} // namespace engine
