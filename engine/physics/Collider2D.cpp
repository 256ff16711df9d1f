#include "engine/physics/Collider2D.h"

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally gone at OnDisable; this covers a collider freed while still registered.
    if (link_.world) link_.world->RemoveCollider2D(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider2D(*this);
}

void Collider2D::OnDisable() {
    if (link_.world) link_.world->RemoveCollider2D(*this);
}

// The fields every 2D collider shares; each concrete collider names this as its base.
MS_REGISTER(Collider2D) {
    r.MS_FIELD(isTrigger);
}

} // namespace engine
