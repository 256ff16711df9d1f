#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) a body.
//
//   kinematic   held where code puts it (transform, MovePosition); it pushes dynamic bodies and
//               counts as a body for trigger events, but nothing moves it
//   dynamic     gravity, forces, drag and velocity move it at each physics step; it slides
//               along static and kinematic solids (no bounce) and is pushed apart from other
//               dynamic bodies by mass
//
// Contacts never turn a body: it turns only by `angularVelocity`, so a box dropped flat lands
// flat and rests. The transform stays authoritative: code may move a dynamic body between steps
// (and a parent that moves carries it), the step then goes on from where it is. `isKinematic`
// may change at any time: a carried object made dynamic falls from where it is with its
// `velocity` (zero unless set). Disabled or inactive, it is no body: its colliders are static.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/internal/WorldLink.h"

#include <cstdint>
#include <optional>

namespace engine {

class PhysicsWorld;
namespace physics {
class ColliderSet;
class BodySolver;
} // namespace physics

enum class ForceMode {
    Force,          // mass * acceleration, over the next step
    Acceleration,   // acceleration, over the next step, whatever the mass
    Impulse,        // mass * velocity change, at once
    VelocityChange, // velocity change, at once, whatever the mass
};

/// Bits of Rigidbody::constraints; world axes.
enum RigidbodyConstraintBits : int {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
    MS_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float mass = 1;
    /// Linear drag: each step divides the velocity by (1 + drag * dt); angularDrag likewise.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone; // RigidbodyConstraintBits (an int, as scene data stores it)
    /// World velocity in m/s; the simulated one for a dynamic body (a kinematic body ignores it).
    Vec3 velocity;
    /// Degrees per second about the world axes (dynamic bodies).
    Vec3 angularVelocity;

    /// Adds a force (see ForceMode); ignored by a kinematic body.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Puts the body there at the start of the next physics step (its motion gives a kinematic
    /// body its velocity for contacts).
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    /// The velocity contacts see: `velocity` when dynamic; when kinematic, its motion over the
    /// last step.
    [[nodiscard]] Vec3 MotionVelocity() const;
    /// Registered with a PhysicsWorld (enabled, active, a world installed).
    [[nodiscard]] bool IsSimulated() const { return sim_.link.world != nullptr; }

    // Registration with the runtime's PhysicsWorld; final so that no subclass loses it.
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    friend class physics::ColliderSet;
    friend class physics::BodySolver;

    // What the world keeps on the body; a copy starts afresh (see WorldLink).
    struct Sim {
        physics::WorldLink link;
        Vec3 pendingAcceleration;
        Vec3 kinematicVelocity;
        Vec3 lastPosition;  // at the end of the last step
        Vec3 stepOffset;    // motion within the current step, not yet written to the transform
        int stepIndex = -1; // index in the step's body list, during a step
        std::optional<Vec3> movePosition;
        std::optional<Quat> moveRotation;

        Sim() = default;
        Sim(const Sim&) : Sim() {}
        Sim& operator=(const Sim&) { return *this; }
    };
    Sim sim_;
};

} // namespace engine
