#pragma once
// Collider2D: the base of the 2D collider components (BoxCollider2D, CircleCollider2D) for
// screen-space objects. A 2D collider lives on the XY plane: the x and y of its object's world
// position, the turn about Z and the X and Y scale. There are no 2D bodies: two enabled 2D
// colliders on active objects that are not the same object and not one inside the other
// interact; see PhysicsWorld.h for the events.

#include "engine/core/Component.h"
#include "engine/physics/internal/Geometry2D.h"
#include "engine/physics/internal/WorldLink.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
namespace physics {
class World2D;
}

class Collider2D : public Component {
  public:
    /// A trigger reports OnTriggerEnter2D; otherwise the pair reports OnCollisionEnter2D.
    bool isTrigger = false;

    /// The shape its fields describe, in its object's local space.
    [[nodiscard]] virtual physics::LocalShape2D Shape() const = 0;

    // Registration with the runtime's PhysicsWorld; final so that no subclass loses it.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

  private:
    friend class PhysicsWorld;
    friend class physics::World2D;
    physics::WorldLink link_;
};

} // namespace engine
