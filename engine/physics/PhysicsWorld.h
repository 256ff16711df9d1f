#pragma once
// PhysicsWorld: the simple, deterministic physics of one Runtime (no third-party engine).
//
// Install(runtime) adds a SystemPhase::Physics system, so the world steps at each fixed step,
// after FixedUpdate (never while the time scale is 0). One step:
//   1. pending MovePosition / MoveRotation; transforms and collider fields are read
//   2. dynamic bodies: gravity, forces, drag, then the motion in sub-steps short enough not to
//      pass through a thin floor, each pushing the body out of the solids it entered
//   3. overlaps: the pairs of this step are compared with those of the last one
//   4. 2D overlaps, the same way
//   5. events, collected during the step, are delivered after it, in this order: trigger
//      exits, trigger enters, collision enters, 2D trigger enters, 2D collision enters; within
//      each kind by the two colliders' creation order
//
// Which pairs report (colliders enabled, on objects active in the hierarchy, layers not
// ignored, not two colliders of one body):
//   trigger      one of the two is a trigger, and at least one belongs to a body (kinematic
//                counts): OnTriggerEnter when they start to overlap, OnTriggerExit when they stop
//   collision    both solid, and at least one belongs to a dynamic body (kinematic against
//                kinematic or static is silent): OnCollisionEnter when they start to touch
//                (within contactOffset, so a resting body stays in contact)
//   2D           two 2D colliders on objects neither of which contains the other: if one is a
//                trigger, OnTriggerEnter2D, else OnCollisionEnter2D, when they start to overlap
//
// An event goes to every component (disabled ones included) of both colliders' objects, each
// receiving the other collider; a collider on a child of its body's object also reports to
// the body's object. Both halves are delivered even if the first receiver deactivates the
// other object. A collider disabled, deactivated or destroyed while touching is forgotten:
// no exit. Its trigger pairs are remembered as suppressed: enabled again while still inside,
// it does not enter again; a suppressed pair is cleared at the first step that finds the two
// shapes apart (both enabled), and a later overlap enters as usual. A collider never seen
// before (created or first enabled inside a trigger) enters at the next step.
//
// Steps and queries re-read the transforms of the colliders under objects that moved or changed
// parent since the last read (the scene objects keep that list), and every collider's fields
// when a shape field was set since (the fields count their edits, see ShapeField); with
// autoSyncTransforms off queries re-read only the colliders of bodies, and see statics as
// the last step or SyncTransforms() left them. Order everywhere is creation order, so runs
// repeat.

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Runtime;
class Collider;
class Collider2D;
class Rigidbody;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `runtime`, created and hooked into its physics phase on the first call.
    /// Colliders and bodies already enabled join it.
    static PhysicsWorld& Install(Runtime& runtime);
    /// The world of `runtime`, or nullptr when none was installed.
    static PhysicsWorld* Of(Runtime& runtime);
    /// The world of the current runtime, or nullptr.
    static PhysicsWorld* Current();

    Vec3 gravity{0, -9.81f, 0};
    /// Solids closer than this count as touching.
    float contactOffset = 0.01f;
    /// Queries re-read the moved colliders' transforms first; off, only the bodies' colliders.
    bool autoSyncTransforms = true;

    /// Re-reads every collider's transform and fields now, moved or not (with autoSyncTransforms
    /// off, after moving static colliders by code, before querying them in the same frame).
    void SyncTransforms();

    /// One physics step of `dt` seconds (the installed system passes the fixed step).
    void Step(float dt);

    // [SECTION] Queries (colliders enabled on active objects; layer bit of the collider's object)
    /// The nearest hit along the ray; a collider the ray starts inside is not hit. Triggers
    /// only when asked. A zero direction hits nothing.
    [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                                    float maxDistance = kInfiniteDistance,
                                                    uint32_t layerMask = kAllLayers,
                                                    bool includeTriggers = false);
    /// Every hit along the ray, nearest first.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                                     float maxDistance = kInfiniteDistance,
                                                     uint32_t layerMask = kAllLayers,
                                                     bool includeTriggers = false);
    /// Colliders overlapping or touching the sphere, in creation order.
    [[nodiscard]] std::vector<Collider*>
    OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers, bool includeTriggers = false);

    // [SECTION] Layers
    /// Colliders on these two layers neither touch nor report (both 3D and 2D).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    // [SECTION] Inspection
    [[nodiscard]] int ColliderCount() const;
    [[nodiscard]] int Collider2DCount() const;
    [[nodiscard]] int BodyCount() const;
    /// Statics held in the tree and waiting outside it (tests and benchmarks).
    [[nodiscard]] int StaticTreeSize() const;
    [[nodiscard]] int StaticLooseCount() const;

  private:
    friend class Collider;
    friend class Collider2D;
    friend class Rigidbody;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    /// Drops the suppressed pairs of a collider being freed.
    void ForgetSuppressed(Collider& c);
    /// Clears the suppressed pairs whose two colliders are both here and apart.
    void ClearSeparatedSuppressions();
    void AddCollider2D(Collider2D& c);
    void RemoveCollider2D(Collider2D& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    [[nodiscard]] Rigidbody* BodyOf(const Collider& c) const;
    void SyncForQuery();

    struct State;
    std::unique_ptr<State> s_;
};

} // namespace engine
