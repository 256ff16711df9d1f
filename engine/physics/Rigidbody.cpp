/*
 * Queues what game code asks of a body until a physics step takes it up, and joins or leaves the
 * current world as the component is enabled or disabled; impulses and velocity changes skip the
 * queue and act at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

Rigidbody::~Rigidbody() {
    // Normally gone at OnDisable; this covers a body freed while still registered.
    if (sim_.link.world) sim_.link.world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (sim_.link.world) sim_.link.world->RemoveBody(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    // The floor of 1e-4 keeps a zero or negative mass from dividing by zero or flipping the force;
    // at mass 2, an Impulse of 10 adds 5 to the velocity.
    const float inverseMass = 1.0f / std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        // Calls add up until BodySolver::Step takes the sum and clears it.
        sim_.pendingAcceleration += force * inverseMass;
        break;
    case ForceMode::Acceleration:
        sim_.pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        velocity += force * inverseMass;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::MovePosition(Vec3 position) {
    sim_.movePosition = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    sim_.moveRotation = rotation.Normalized();
}

Vec3 Rigidbody::MotionVelocity() const {
    return isKinematic ? sim_.kinematicVelocity : velocity;
}

MS_REGISTER(Rigidbody) {
    r.MS_FIELD(mass)
        .MS_FIELD(drag)
        .MS_FIELD(angularDrag)
        .MS_FIELD(useGravity)
        .MS_FIELD(isKinematic)
        .MS_FIELD(constraints)
        .MS_FIELD(velocity)
        .MS_FIELD(angularVelocity);
}

} // namespace engine
