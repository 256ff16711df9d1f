/*
 * Moves the dynamic bodies through one step, pushes them out of the solids they enter and records
 * each pair that met. Step numbers the bodies and lists their solid colliders, then takes one body
 * at a time through its sub-steps: Move shifts the collider proxies and ResolveOnce tests them.
 * Until the last loop writes the scene objects, the motion lives only in stepOffset and the
 * proxies. Bodies are handled in list order, so a later one meets the earlier ones where they have
 * already moved.
 */
#include "engine/physics/internal/BodySolver.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Penetration below this is touching: resolving it again would only chase rounding.
constexpr float kSlop = 1e-5f;
// Past this cap the sub-steps grow longer than maxStep; with a maxStep of 0.25 that begins beyond
// 4 units of motion per step.
constexpr int kMaxSubsteps = 16;
constexpr int kResolveIterations = 4;

Vec3 FreezeLinear(Vec3 v, int constraints) {
    if (constraints & kFreezePositionX) v.x = 0;
    if (constraints & kFreezePositionY) v.y = 0;
    if (constraints & kFreezePositionZ) v.z = 0;
    return v;
}
Vec3 FreezeAngular(Vec3 v, int constraints) {
    if (constraints & kFreezeRotationX) v.x = 0;
    if (constraints & kFreezeRotationY) v.y = 0;
    if (constraints & kFreezeRotationZ) v.z = 0;
    return v;
}
float InverseMass(const Rigidbody& b) {
    return 1.0f / std::max(b.mass, 1e-4f);
}
// A null body, which is how a static collider appears, counts as not dynamic.
bool IsDynamic(const Rigidbody* b) {
    return b && !b->isKinematic;
}
} // namespace

void BodySolver::Move(Rigidbody& body, Vec3 d) {
    // Filtering here as well as in the velocity keeps a push out of a solid from shifting the body
    // along a frozen axis.
    d = FreezeLinear(d, body.constraints);
    if (d == Vec3{}) return;
    body.sim_.stepOffset += d;
    // Every collider of the body, triggers included, moves with it.
    for (int slot : colliders_.Mobile())
        if (colliders_.At(slot).body == &body) colliders_.Translate(slot, d);
}

// One pass over the body's solids; returns whether anything overlapped, so that Step can stop
// early. Each push is applied as soon as it is found, and the next candidate is tested against the
// shifted shape.
bool BodySolver::ResolveOnce(Rigidbody& body, std::vector<ContactRecord>& contacts) {
    bool touched = false;
    for (int slot : solids_[static_cast<size_t>(body.sim_.stepIndex)]) {
        // The candidates come from the bounds before this slot's pushes; a solid entered because
        // of a push is left to a later pass.
        colliders_.Query(colliders_.At(slot).bounds, candidates_);
        for (int other : candidates_) {
            const ColliderProxy& p = colliders_.At(slot);
            const ColliderProxy& q = colliders_.At(other);
            if (q.body == &body || q.collider->isTrigger) continue;
            if (!layers_.Collides(p.collider->GetObject().layer, q.collider->GetObject().layer)) continue;
            const ShapeContact c = Contact(p.shape, q.shape);
            if (c.depth <= kSlop) continue;
            touched = true;
            Rigidbody* ob = q.body;
            const Vec3 n = c.normal;
            const Vec3 otherVelocity = ob ? ob->MotionVelocity() : Vec3{};
            // The same pair turns up again in later passes and sub-steps, or from the other body's
            // turn with the order swapped, yet gets one record.
            const bool known = std::any_of(contacts.begin(), contacts.end(), [&](const ContactRecord& r) {
                return (r.a == p.collider && r.b == q.collider) || (r.a == q.collider && r.b == p.collider);
            });
            // Read before the response below changes the velocities, so the record keeps the speed
            // at which the two met.
            const Vec3 relativeVelocity = body.velocity - otherVelocity;
            // A dynamic body outside this step's list has no valid index and is treated as
            // immovable.
            if (!IsDynamic(ob) || ob->sim_.stepIndex < 0) {
                // Static or kinematic: out along the normal, and no velocity into it (relative to
                // a kinematic's motion, so a moving platform pushes).
                Move(body, n * c.depth);
                const float vn = Dot(body.velocity - otherVelocity, n);
                // Only the part going into the surface is removed: (3, -5, 0) on a static floor
                // with normal (0, 1, 0) has vn = -5 and becomes (3, 0, 0), so the body slides on.
                if (vn < 0) body.velocity = FreezeLinear(body.velocity - n * vn, body.constraints);
            } else {
                // The push is shared by inverse mass: with masses 1 and 3, ia is 1 and ib is 1/3,
                // so the lighter body takes three quarters of the depth.
                const float ia = InverseMass(body), ib = InverseMass(*ob);
                Move(body, n * (c.depth * ia / (ia + ib)));
                Move(*ob, n * (-c.depth * ib / (ia + ib)));
                const float vn = Dot(body.velocity - ob->velocity, n);
                if (vn < 0) {
                    // Sized to bring the approach speed along n to zero: two bodies of mass 1 with
                    // vn = -4 give j = 2, and each velocity changes by 2.
                    const float j = -vn / (ia + ib);
                    body.velocity = FreezeLinear(body.velocity + n * (j * ia), body.constraints);
                    ob->velocity = FreezeLinear(ob->velocity - n * (j * ib), ob->constraints);
                }
            }
            // The point where the two touch once pushed apart, not somewhere inside.
            if (!known)
                contacts.push_back(
                    {p.collider, q.collider, Contact(p.shape, q.shape).point, n, relativeVelocity});
        }
    }
    return touched;
}

void BodySolver::Step(const std::vector<Rigidbody*>& bodies, Vec3 gravity, float dt,
                      std::vector<ContactRecord>& contacts) {
    solids_.assign(bodies.size(), {});
    for (size_t i = 0; i < bodies.size(); ++i) {
        // ResolveOnce finds a body's solids by this index, so all bodies are numbered before the
        // first one moves.
        bodies[i]->sim_.stepIndex = static_cast<int>(i);
        bodies[i]->sim_.stepOffset = {};
    }
    for (int slot : colliders_.Mobile()) {
        const ColliderProxy& p = colliders_.At(slot);
        if (p.body && p.body->sim_.stepIndex >= 0 && !p.collider->isTrigger)
            solids_[static_cast<size_t>(p.body->sim_.stepIndex)].push_back(slot);
    }

    for (Rigidbody* body : bodies) {
        const Vec3 acceleration = body->sim_.pendingAcceleration;
        // Cleared before the kinematic check, so forces queued before a body turned kinematic are
        // dropped, not saved up.
        body->sim_.pendingAcceleration = {};
        if (body->isKinematic) continue;
        Vec3 v = body->velocity + ((body->useGravity ? gravity : Vec3{}) + acceleration) * dt;
        v = v * (1.0f / (1.0f + std::max(0.0f, body->drag) * dt));
        body->velocity = FreezeLinear(v, body->constraints);

        // Sub-steps short enough that a body entering a thin floor still has its centre on
        // the side it came from, so it is pushed back out there.
        const auto& solids = solids_[static_cast<size_t>(body->sim_.stepIndex)];
        // A body with no solid colliders keeps this huge value and covers its motion in one
        // sub-step.
        float inner = 1e30f;
        for (int slot : solids)
            inner = std::min(inner, InnerRadius(colliders_.At(slot).shape));
        const float maxStep = std::max(0.005f, 0.5f * inner);
        const float distance = body->velocity.Length() * dt;
        // With inner 0.5, maxStep is 0.25; a speed of 30 over 0.02 s covers 0.6, which takes 3
        // sub-steps.
        const int substeps = std::clamp(static_cast<int>(std::ceil(distance / maxStep)), 1, kMaxSubsteps);
        const float h = dt / static_cast<float>(substeps);
        for (int k = 0; k < substeps; ++k) {
            // The velocity is read afresh each time, so a contact in one sub-step already steers
            // the next.
            Move(*body, body->velocity * h);
            for (int it = 0; it < kResolveIterations; ++it)
                if (!ResolveOnce(*body, contacts)) break;
        }
    }

    // Runs only after every body has been solved, because a later body can still push an earlier
    // one and add to its stepOffset.
    for (Rigidbody* body : bodies) {
        const bool dynamic = !body->isKinematic;
        Vec3 w = FreezeAngular(body->angularVelocity, body->constraints);
        const bool turns = dynamic && w.LengthSquared() > 0;
        if (dynamic) body->angularVelocity = w * (1.0f / (1.0f + std::max(0.0f, body->angularDrag) * dt));
        if (body->sim_.stepOffset == Vec3{} && !turns) {
            body->sim_.stepIndex = -1;
            continue;
        }
        SceneObject& o = body->GetObject();
        if (body->sim_.stepOffset != Vec3{}) o.SetPosition(o.Position() + body->sim_.stepOffset);
        if (turns) {
            const float speed = w.Length();
            // Turns by the velocity from before this step's drag; multiplying on the left makes
            // the axis a world axis.
            o.SetRotation(Quat::AngleAxis(speed * dt, w / speed) * o.Rotation());
        }
        for (int slot : colliders_.Mobile())
            if (colliders_.At(slot).body == body) colliders_.Refresh(slot);
        body->sim_.stepOffset = {};
        body->sim_.stepIndex = -1;
    }
}

} // namespace engine::physics
