#pragma once
// Internal to the physics layer: moves the dynamic bodies through one step and pushes them out
// of the solids they enter. Simple on purpose: bodies slide along what they hit (the velocity
// into the contact is removed, nothing bounces), contacts never turn a body, and two dynamic
// bodies are pushed apart in inverse proportion to their masses.

#include "engine/physics/internal/ColliderSet.h"
#include "engine/physics/internal/LayerMatrix.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::physics {

class BodySolver {
  public:
    struct ContactRecord {
        Collider* a = nullptr; // the moving body's collider
        Collider* b = nullptr;
        Vec3 point;
        Vec3 normal;           // from b towards a
        Vec3 relativeVelocity; // a's minus b's, before the contact changed it
    };

    BodySolver(ColliderSet& colliders, const LayerMatrix& layers) : colliders_(colliders), layers_(layers) {}

    /// Integrates every dynamic body of `bodies` (creation order) over `dt`, writes the new
    /// poses to their transforms, and appends the first contact of each pair that touched.
    void Step(const std::vector<Rigidbody*>& bodies, Vec3 gravity, float dt,
              std::vector<ContactRecord>& contacts);

  private:
    void Move(Rigidbody& body, Vec3 d);
    /// Pushes the body out of every solid its colliders entered; true when it touched any.
    bool ResolveOnce(Rigidbody& body, std::vector<ContactRecord>& contacts);

    ColliderSet& colliders_;
    const LayerMatrix& layers_;
    std::vector<std::vector<int>> solids_; // per body (Rigidbody::sim_.stepIndex): its solid colliders
    std::vector<int> candidates_;
};

} // namespace engine::physics
