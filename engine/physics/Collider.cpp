/*
 * Ties a collider's enabled time to its registration in the current PhysicsWorld, and answers
 * closest-point and ray queries against this collider alone. link_ is the shared state: removal
 * goes through the world recorded there, not the current one. The two geometric queries build a
 * new world shape from the object's pose on each call, so they need no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone at OnDisable; this covers a collider freed while still registered.
    if (link_.world) link_.world->RemoveCollider(*this);
    // Tested after the removal above, which can itself put this collider's trigger pairs on the
    // suppressed list and set this link.
    if (link_.suppressedIn) link_.suppressedIn->ForgetSuppressed(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (link_.world) link_.world->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (link_.world) return link_.world->BodyOf(*this);
    return GetComponentInParent<Rigidbody>();
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    return physics::ClosestPoint(physics::MakeWorldShape(Shape(), physics::PoseOf(GetObject())), point);
}

std::optional<RaycastHit> Collider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3{}) return std::nullopt;
    const physics::WorldShape shape = physics::MakeWorldShape(Shape(), physics::PoseOf(GetObject()));
    auto hit = physics::Raycast(shape, origin, dir, maxDistance);
    if (!hit) return std::nullopt;
    return RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, const_cast<Collider*>(this)};
}

// The fields every 3D collider shares; each concrete collider names this as its base.
MS_REGISTER(Collider) {
    r.MS_FIELD(isTrigger);
}

} // namespace engine
