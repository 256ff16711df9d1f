#pragma once
// Collider: the base of the 3D collider components (BoxCollider, SphereCollider,
// CapsuleCollider). A collider takes part in physics while it is enabled and its object is
// active in the hierarchy, placed by the object's world position, rotation and lossy scale.
// It belongs to the Rigidbody on its object or on its nearest ancestor (a compound body: the
// colliders of a character's children move with the character and never touch each other);
// without one it is static.

#include "engine/core/Component.h"
#include "engine/core/WatchedValue.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/WorldLink.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class ColliderSet;
}

/// Counts the edits of every 3D collider's shape fields: while it stands still, a physics step
/// need not read any of them.
struct ColliderShapeEdits {
    static inline std::atomic<uint64_t> edits{0};
};
/// A shape field of a 3D collider (center, size, radius, height).
template <class T>
using ShapeField = WatchedValue<T, ColliderShapeEdits>;

class Collider : public Component {
  public:
    /// A trigger reports overlaps (OnTriggerEnter / OnTriggerExit); it neither pushes nor is pushed.
    bool isTrigger = false;

    /// The body this collider belongs to; nullptr for a static collider.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    /// The point of this collider closest to `point` (world, current transform); `point`
    /// itself when inside.
    [[nodiscard]] Vec3 ClosestPoint(Vec3 point) const;
    /// This collider alone against a ray (current transform); a ray starting inside misses.
    [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

    /// The shape its fields describe, in its object's local space; built from ShapeFields
    /// only, or the physics would not see the fields change.
    [[nodiscard]] virtual physics::LocalShape Shape() const = 0;

    // Registration with the runtime's PhysicsWorld; final so that no subclass loses it.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

  private:
    friend class PhysicsWorld;
    friend class physics::ColliderSet;
    physics::WorldLink link_;
};

} // namespace engine
