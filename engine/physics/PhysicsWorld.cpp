/*
 * Steps the registered bodies and colliders, turns changes in touching pairs into events, and
 * answers ray and sphere queries. Step applies requested moves, syncs collider shapes, runs the
 * solver, compares the pairs found with those tracked before, and then steps the 2D world.
 * Handlers are called only after all of that, so they may add, remove or query without disturbing
 * a loop over the world's lists. Colliders and bodies are held by raw pointer, with a link back to
 * the world in each; the Add and Remove methods have to change both sides together.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodySolver.h"
#include "engine/physics/internal/ColliderSet.h"
#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/PairTracker.h"
#include "engine/physics/internal/World2D.h"

#include <algorithm>

namespace engine {

using physics::ColliderProxy;
using physics::PairKind;

namespace {

/// One event of a step, with its receivers fixed when it was found: delivery goes on even if
/// a handler deactivates or destroys the other side (memory lives until the end of the frame).
struct PendingEvent {
    enum class Kind : uint8_t { TriggerExit, TriggerEnter, CollisionEnter, TriggerEnter2D, CollisionEnter2D };
    Kind kind = Kind::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Set for the 2D kinds, which leave a, b and both bodies null; the 3D kinds leave these two
    // null.
    Collider2D* a2 = nullptr;
    Collider2D* b2 = nullptr;
    SceneObject* toA[2] = {}; // a's object, then its body's object when that is another one
    SceneObject* toB[2] = {};
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Vec3 point, normal, relativeVelocity; // normal from b towards a; a's velocity minus b's
    Vec2 point2, normal2, relativeVelocity2;
};

// The second receiver stays null when the body sits on the collider's own object, so that object
// is not told twice about one event.
void SetReceivers(SceneObject* (&to)[2], Collider& c, Rigidbody* body) {
    to[0] = &c.GetObject();
    to[1] = body && &body->GetObject() != to[0] ? &body->GetObject() : nullptr;
}

// Tells a's side first, then b's, each about the other's collider. The stored normal and relative
// velocity are from a's point of view, so b's side gets them negated: a normal of (0, 1, 0) for a
// arrives as (0, -1, 0) for b. The 2D kinds use just the first receiver on each side, as there are
// no 2D bodies.
void Deliver(const PendingEvent& e) {
    using Kind = PendingEvent::Kind;
    switch (e.kind) {
    case Kind::TriggerExit:
        for (SceneObject* o : e.toA)
            if (o) o->SendTriggerExit(*e.b);
        for (SceneObject* o : e.toB)
            if (o) o->SendTriggerExit(*e.a);
        break;
    case Kind::TriggerEnter:
        for (SceneObject* o : e.toA)
            if (o) o->SendTriggerEnter(*e.b);
        for (SceneObject* o : e.toB)
            if (o) o->SendTriggerEnter(*e.a);
        break;
    case Kind::CollisionEnter:
        for (SceneObject* o : e.toA) {
            if (!o) continue;
            Collision c{e.b, e.toB[0], e.bodyB, e.point, e.normal, e.relativeVelocity};
            o->SendCollisionEnter(c);
        }
        for (SceneObject* o : e.toB) {
            if (!o) continue;
            Collision c{e.a, e.toA[0], e.bodyA, e.point, -e.normal, -e.relativeVelocity};
            o->SendCollisionEnter(c);
        }
        break;
    case Kind::TriggerEnter2D:
        e.toA[0]->SendTriggerEnter2D(*e.b2);
        e.toB[0]->SendTriggerEnter2D(*e.a2);
        break;
    case Kind::CollisionEnter2D: {
        Collision2D ca{e.b2, e.toB[0], e.point2, e.normal2, e.relativeVelocity2};
        e.toA[0]->SendCollisionEnter2D(ca);
        Collision2D cb{e.a2, e.toA[0], e.point2, e.normal2 * -1.0f, e.relativeVelocity2 * -1.0f};
        e.toB[0]->SendCollisionEnter2D(cb);
        break;
    }
    }
}

// One mask bit per layer: layer 2 passes a mask of 4, since 4 >> 2 is 1. The & 31 keeps the shift
// within the 32 bits, so a layer of 33 would be tested as layer 1.
bool InMask(const Collider& c, uint32_t mask) {
    return (mask >> (c.GetObject().layer & 31)) & 1u;
}

} // namespace

struct PhysicsWorld::State {
    explicit State(PhysicsWorld& w)
        : colliders([&w](const SceneObject& o) { return FindBody(w, o); }), solver(colliders, layers) {}

    /// The registered body on `o` or its nearest ancestor.
    static Rigidbody* FindBody(const PhysicsWorld& w, const SceneObject& o) {
        // Starts at the object itself and goes up, so the nearest registered body wins. A body
        // linked to no world, or to another one, is passed over, and the search goes on to the
        // ancestors.
        for (const SceneObject* x = &o; x; x = x->Parent())
            for (const auto& c : x->Components())
                if (auto* rb = detail::As<Rigidbody>(c.get()); rb && rb->sim_.link.world == &w) return rb;
        return nullptr;
    }

    // Members are built in declaration order, and the solver is constructed from colliders and
    // layers, so both have to stay declared above it.
    physics::LayerMatrix layers;
    physics::ColliderSet colliders;
    physics::BodySolver solver;
    physics::World2D world2d;
    physics::PairTracker<Collider> pairs;
    // Trigger pairs whose collider left the world while inside: no new enter until apart.
    std::vector<physics::Pair<Collider>> suppressed;
    std::vector<physics::Pair<Collider>> suppressedCopy; // reused by ClearSeparatedSuppressions
    std::vector<Rigidbody*> bodies; // creation order
    std::vector<physics::BodySolver::ContactRecord> contacts;
    // Scratch list of collider slots shared by Step and OverlapSphere. Step has finished with it
    // before handlers run, so a handler may query freely.
    std::vector<int> candidates;
    // A step's working lists, reused from step to step.
    std::vector<physics::Pair<Collider>> current, began, ended;
    std::vector<PendingEvent> events;
    std::vector<physics::World2D::Event> began2d;
};

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered outlives the world: unhook it so nothing calls back.
    s_->colliders.ForEach([this](int slot) {
        Collider* c = s_->colliders.At(slot).collider;
        c->link_.world = nullptr;
        c->link_.slot = -1;
    });
    for (Rigidbody* b : s_->bodies)
        b->sim_.link.world = nullptr;
    // A suppressed collider may already be unregistered, and so out of reach of the loop over
    // colliders above. If its link stayed set, its destructor would call ForgetSuppressed on a
    // world that is gone.
    for (const auto& pair : s_->suppressed) {
        pair.a->link_.suppressedIn = nullptr;
        pair.b->link_.suppressedIn = nullptr;
    }
    s_->world2d.ForEach([](Collider2D& c) { c.link_.world = nullptr; });
}

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    // A second install returns the world already there, so the step is not added to the runtime
    // twice.
    if (PhysicsWorld* existing = Of(runtime)) return *existing;
    auto world = std::make_shared<PhysicsWorld>();
    PhysicsWorld* raw = world.get();
    runtime.SetService<PhysicsWorld>(world);
    // The system keeps a plain pointer; the runtime's service entry is what keeps the world alive
    // once the local shared_ptr goes out of scope.
    runtime.AddSystem(SystemPhase::Physics, "PhysicsWorld", [raw] { raw->Step(Time::FixedDeltaTime()); });
    // Join what is already enabled; bodies first, so colliders find theirs.
    for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
        if (b->IsActiveAndEnabled() && !b->sim_.link.world) raw->AddBody(*b);
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled() && !c->link_.world) raw->AddCollider(*c);
    for (Collider2D* c : FindObjectsOfType<Collider2D>())
        if (c->IsActiveAndEnabled() && !c->link_.world) raw->AddCollider2D(*c);
    return *raw;
}

PhysicsWorld* PhysicsWorld::Of(Runtime& runtime) {
    return runtime.GetService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? Of(*rt) : nullptr;
}

// [SECTION] Registration

void PhysicsWorld::AddCollider(Collider& c) {
    // A collider already in a world is left alone, so it never holds two slots.
    if (c.link_.world) return;
    c.link_.world = this;
    c.link_.slot = s_->colliders.Add(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.link_.world != this) return;
    s_->colliders.Remove(c.link_.slot);
    c.link_.slot = -1;
    c.link_.world = nullptr;
    // Has to run before the tracker forgets the collider, because the overlaps are read from it.
    // Trigger pairs go on the suppressed list, so turning a collider off and on inside a trigger
    // gives no second enter. Collision pairs are not kept, so a contact found after the collider
    // returns can report a new enter.
    for (const auto& pair : s_->pairs.Current()) {
        if (pair.kind != PairKind::Trigger || (pair.a != &c && pair.b != &c)) continue;
        s_->suppressed.push_back(pair);
        pair.a->link_.suppressedIn = this;
        pair.b->link_.suppressedIn = this;
    }
    s_->pairs.Forget(&c);
    // The contact records hold raw collider pointers, so those naming this collider must not
    // outlast its registration.
    std::erase_if(s_->contacts, [&c](const auto& r) { return r.a == &c || r.b == &c; });
}

// Drops each suppressed pair naming the collider, then clears a partner's link only if no
// remaining pair names that partner. With pairs (c, x), (c, y) and (x, z), forgetting c clears y's
// link but keeps x's, because (x, z) is still listed. ~Collider relies on this to leave no pointer
// to itself in the list.
void PhysicsWorld::ForgetSuppressed(Collider& c) {
    std::vector<physics::Pair<Collider>>& list = s_->suppressed;
    std::vector<Collider*> others;
    std::erase_if(list, [&](const auto& pair) {
        if (pair.a != &c && pair.b != &c) return false;
        others.push_back(pair.a == &c ? pair.b : pair.a);
        return true;
    });
    c.link_.suppressedIn = nullptr;
    for (Collider* o : others)
        if (std::none_of(list.begin(), list.end(), [o](const auto& p) { return p.a == o || p.b == o; }))
            o->link_.suppressedIn = nullptr;
}

void PhysicsWorld::ClearSeparatedSuppressions() {
    State& s = *s_;
    // A copy: forgetting one entry may reset the flags of colliders named by the others.
    std::vector<physics::Pair<Collider>>& list = s.suppressedCopy;
    list.assign(s.suppressed.begin(), s.suppressed.end());
    for (const auto& pair : list) {
        if (pair.a->link_.world != this || pair.b->link_.world != this) continue; // one still away
        const float depth = physics::Contact(s.colliders.At(pair.a->link_.slot).shape,
                                             s.colliders.At(pair.b->link_.slot).shape)
                                .depth;
        // Zero depth, just touching, still counts as inside. This matches the trigger test in
        // Step, which drops a pair only when its depth is negative.
        if (depth >= 0) continue;
        std::erase_if(s.suppressed, [&](const auto& p) { return p.SameKey(pair); });
        for (Collider* c : {pair.a, pair.b})
            if (std::none_of(s.suppressed.begin(), s.suppressed.end(),
                             [c](const auto& p) { return p.a == c || p.b == c; }))
                c->link_.suppressedIn = nullptr;
    }
}

void PhysicsWorld::AddCollider2D(Collider2D& c) {
    if (c.link_.world) return;
    c.link_.world = this;
    s_->world2d.Add(c);
}

void PhysicsWorld::RemoveCollider2D(Collider2D& c) {
    if (c.link_.world != this) return;
    s_->world2d.Remove(c);
    c.link_.world = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.sim_.link.world) return;
    b.sim_.link.world = this;
    // Starting from the present position keeps a move made before registration from showing up as
    // velocity in the first step.
    b.sim_.lastPosition = b.GetObject().Position();
    b.sim_.kinematicVelocity = {};
    // Inserting by serial keeps bodies in creation order however often they are disabled and
    // enabled: with serials 3, 7 and 9 listed, a returning 5 goes between 3 and 7.
    auto at =
        std::lower_bound(s_->bodies.begin(), s_->bodies.end(), b.sim_.link.serial,
                         [](const Rigidbody* x, uint64_t serial) { return x->sim_.link.serial < serial; });
    s_->bodies.insert(at, &b);
    s_->colliders.RefreshBodies(b.GetObject(), nullptr);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.sim_.link.world != this) return;
    // Cleared before the refresh, because FindBody accepts only bodies linked to this world; the
    // colliders can then pass to a body higher up or to none.
    b.sim_.link.world = nullptr;
    std::erase(s_->bodies, &b);
    s_->colliders.RefreshBodies(b.GetObject(), &b);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    return c.link_.world == this ? s_->colliders.At(c.link_.slot).body : nullptr;
}

// [SECTION] Step

void PhysicsWorld::Step(float dt) {
    // Also guards the division by dt below.
    if (dt <= 0) return;
    State& s = *s_;
    // Requested moves are written to the objects before the sync, so this step's shapes and
    // velocities include them. Each request is then reset and acts for one step only.
    for (Rigidbody* b : s.bodies) {
        SceneObject& o = b->GetObject();
        if (b->sim_.movePosition) o.SetPosition(*b->sim_.movePosition);
        if (b->sim_.moveRotation) o.SetRotation(*b->sim_.moveRotation);
        b->sim_.movePosition.reset();
        b->sim_.moveRotation.reset();
    }
    s.colliders.Sync();
    // Measured from the position saved at the end of the previous step, so it covers requested
    // moves and positions set directly alike. A move of 0.1 units with a dt of 0.02 gives 5 units
    // per second. It has to be taken before the solver moves the bodies.
    for (Rigidbody* b : s.bodies)
        b->sim_.kinematicVelocity = (b->GetObject().Position() - b->sim_.lastPosition) / dt;

    s.contacts.clear();
    s.solver.Step(s.bodies, gravity, dt, s.contacts);

    // Pairs: every collider of a body against the statics near it and the later mobile ones.
    // Two statics never report, so they are never paired.
    std::vector<physics::Pair<Collider>>& current = s.current;
    current.clear();
    const std::vector<int>& mobile = s.colliders.Mobile();
    for (size_t i = 0; i < mobile.size(); ++i) {
        const ColliderProxy& p = s.colliders.At(mobile[i]);
        // Grown by contactOffset so that the coarse bounds test does not lose pairs the exact test
        // below would still accept across a small gap.
        const physics::Aabb box = p.bounds.Expanded(contactOffset);
        s.candidates.clear();
        s.colliders.QueryStatic(box, s.candidates);
        // Starting after i visits two mobile colliders once, not once from each side, and never
        // pairs a collider with itself.
        for (size_t j = i + 1; j < mobile.size(); ++j)
            if (s.colliders.At(mobile[j]).bounds.Overlaps(box)) s.candidates.push_back(mobile[j]);
        for (int other : s.candidates) {
            const ColliderProxy& q = s.colliders.At(other);
            if (p.body && p.body == q.body) continue;
            if (!s.layers.Collides(p.collider->GetObject().layer, q.collider->GetObject().layer)) continue;
            const bool trigger = p.collider->isTrigger || q.collider->isTrigger;
            // A solid pair needs at least one body that is not kinematic, so kinematic against
            // static is dropped. Triggers skip this test, and a kinematic body can still set them
            // off.
            if (!trigger && !(p.body && !p.body->isKinematic) && !(q.body && !q.body->isKinematic)) continue;
            const float depth = physics::Contact(p.shape, q.shape).depth;
            // A negative depth is a gap. Triggers need contact or overlap, while solid pairs may
            // be up to contactOffset apart: with an offset of 0.01, a depth of -0.005 counts as a
            // collision but not as a trigger overlap.
            if (trigger ? depth < 0 : depth < -contactOffset) continue;
            current.push_back(physics::MakePair(p.collider, p.serial, q.collider, q.serial,
                                                trigger ? PairKind::Trigger : PairKind::Collision));
        }
    }
    if (!s.suppressed.empty()) {
        ClearSeparatedSuppressions();
        // Still suppressed: the pair stays out of the tracker, so it neither enters nor exits.
        std::erase_if(current, [&s](const auto& pair) {
            return std::any_of(s.suppressed.begin(), s.suppressed.end(),
                               [&pair](const auto& x) { return x.SameKey(pair); });
        });
    }
    std::vector<physics::Pair<Collider>>& began = s.began;
    std::vector<physics::Pair<Collider>>& ended = s.ended;
    began.clear();
    ended.clear();
    s.pairs.UpdateInPlace(current, began, ended);
    current.clear();

    // Taken from the state while delivering: a receiver's query must not see them change.
    std::vector<PendingEvent> events;
    // Swapping takes over the buffer kept from earlier steps, so its capacity is reused while the
    // state holds a separate list.
    events.swap(s.events);
    events.clear();
    auto make = [&](PendingEvent::Kind kind, const physics::Pair<Collider>& pair) {
        PendingEvent e;
        e.kind = kind;
        e.a = pair.a;
        e.b = pair.b;
        e.bodyA = BodyOf(*pair.a);
        e.bodyB = BodyOf(*pair.b);
        SetReceivers(e.toA, *pair.a, e.bodyA);
        SetReceivers(e.toB, *pair.b, e.bodyB);
        return e;
    };
    // Delivery follows the order of pushing: trigger exits, trigger enters, collision enters, then
    // the 2D triggers and 2D collisions. An ended collision pair produces no event.
    for (const auto& pair : ended)
        if (pair.kind == PairKind::Trigger) events.push_back(make(PendingEvent::Kind::TriggerExit, pair));
    for (const auto& pair : began)
        if (pair.kind == PairKind::Trigger) events.push_back(make(PendingEvent::Kind::TriggerEnter, pair));
    for (const auto& pair : began) {
        if (pair.kind != PairKind::Collision) continue;
        PendingEvent e = make(PendingEvent::Kind::CollisionEnter, pair);
        // The contact as it was when the bodies met, if the solver saw it; else as it is now.
        auto rec = std::find_if(s.contacts.begin(), s.contacts.end(), [&](const auto& r) {
            return (r.a == pair.a && r.b == pair.b) || (r.a == pair.b && r.b == pair.a);
        });
        if (rec != s.contacts.end()) {
            // The solver may have recorded the pair the other way round. Its normal and velocity
            // are then flipped to a's point of view: (0, 1, 0) becomes (0, -1, 0). The contact
            // point is the same for both sides.
            const float sign = rec->a == pair.a ? 1.0f : -1.0f;
            e.point = rec->point;
            e.normal = rec->normal * sign;
            e.relativeVelocity = rec->relativeVelocity * sign;
        } else {
            const physics::ShapeContact c = physics::Contact(s.colliders.At(pair.a->link_.slot).shape,
                                                             s.colliders.At(pair.b->link_.slot).shape);
            e.point = c.point;
            e.normal = c.normal;
            // A collider without a body counts as standing still, so against a static b this is
            // simply a's own velocity.
            e.relativeVelocity = (e.bodyA ? e.bodyA->MotionVelocity() : Vec3{}) -
                                 (e.bodyB ? e.bodyB->MotionVelocity() : Vec3{});
        }
        events.push_back(e);
    }

    std::vector<physics::World2D::Event>& began2d = s.began2d;
    began2d.clear();
    s.world2d.Step(dt, s.layers, began2d);
    // Two passes over the same list put the 2D triggers ahead of the 2D collisions, as in the 3D
    // part.
    for (PairKind kind : {PairKind::Trigger, PairKind::Collision}) {
        for (const auto& b2 : began2d) {
            if (b2.kind != kind) continue;
            PendingEvent e;
            e.kind = kind == PairKind::Trigger ? PendingEvent::Kind::TriggerEnter2D
                                               : PendingEvent::Kind::CollisionEnter2D;
            e.a2 = b2.a;
            e.b2 = b2.b;
            e.toA[0] = &b2.a->GetObject();
            e.toB[0] = &b2.b->GetObject();
            e.point2 = b2.point;
            e.normal2 = b2.normal;
            e.relativeVelocity2 = b2.relativeVelocity;
            events.push_back(e);
        }
    }

    // Saved before the handlers run, so a position that a handler sets counts as movement in the
    // next step's velocity.
    for (Rigidbody* b : s.bodies)
        b->sim_.lastPosition = b->GetObject().Position();

    for (const PendingEvent& e : events)
        Deliver(e);
    events.clear();
    // Gives the larger buffer back to the state for the next step. The list is cleared first, so
    // only capacity is handed over, not old events.
    if (s.events.capacity() < events.capacity()) s.events.swap(events);
}

// [SECTION] Queries

void PhysicsWorld::SyncTransforms() {
    s_->colliders.SyncAll();
}

// Runs before a query reads any shape. With autoSyncTransforms off only the mobile colliders are
// brought up to date, and moved statics wait for the sync in Step or for SyncTransforms.
void PhysicsWorld::SyncForQuery() {
    if (autoSyncTransforms)
        s_->colliders.Sync();
    else
        s_->colliders.SyncMobile();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) {
    const Vec3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // A zero direction has no ray to follow and also returns no hit.
    if (dir == Vec3{} || !(maxDistance >= 0)) return std::nullopt;
    State& s = *s_;
    SyncForQuery();
    std::optional<RaycastHit> best;
    uint64_t bestSerial = 0;
    // The callback returns how far the ray still has to reach. On a ray of length 10, a first hit
    // at 4 returns 4, so colliders farther out can be passed over. A filtered or missed collider
    // returns the limit unchanged.
    s.colliders.Ray(origin, dir, maxDistance, [&](int slot, float limit) {
        const ColliderProxy& p = s.colliders.At(slot);
        if (!InMask(*p.collider, layerMask) || (p.collider->isTrigger && !includeTriggers)) return limit;
        auto hit = physics::Raycast(p.shape, origin, dir, limit);
        if (!hit) return limit;
        // Equal distances go to the earlier collider, whatever the visiting order.
        if (!best || hit->distance < best->distance ||
            (hit->distance == best->distance && p.serial < bestSerial)) {
            best = RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, p.collider};
            bestSerial = p.serial;
        }
        return best->distance;
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3{} || !(maxDistance >= 0)) return hits;
    State& s = *s_;
    SyncForQuery();
    // The serial travels with each hit so that the sort can order equal distances by it, giving a
    // result that does not depend on visiting order.
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    s.colliders.Ray(origin, dir, maxDistance, [&](int slot, float limit) {
        const ColliderProxy& p = s.colliders.At(slot);
        if (!InMask(*p.collider, layerMask) || (p.collider->isTrigger && !includeTriggers)) return limit;
        if (auto hit = physics::Raycast(p.shape, origin, dir, limit))
            found.push_back(
                {p.serial, RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, p.collider}});
        // Unlike in Raycast, the limit is never shortened, so colliders behind the first hit are
        // reported too.
        return limit;
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance < y.second.distance ||
               (x.second.distance == y.second.distance && x.first < y.first);
    });
    for (auto& f : found)
        hits.push_back(f.second);
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    State& s = *s_;
    SyncForQuery();
    physics::WorldShape sphere;
    sphere.kind = physics::ShapeKind::Sphere;
    sphere.center = sphere.p0 = sphere.p1 = center;
    sphere.radius = radius;
    s.colliders.Query(physics::BoundsOf(sphere), s.candidates);
    for (int slot : s.candidates) {
        const ColliderProxy& p = s.colliders.At(slot);
        if (!InMask(*p.collider, layerMask) || (p.collider->isTrigger && !includeTriggers)) continue;
        // The bounds query only narrows the candidates; this exact test decides. A depth of zero
        // passes, so a collider just touching the sphere is included.
        if (physics::Contact(sphere, p.shape).depth >= 0) out.push_back(p.collider);
    }
    return out;
}

// [SECTION] Layers and inspection

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which layers collide, hence the negation here and in the getter. It
    // affects pairs found in a step; the ray and sphere queries filter by their own layerMask
    // instead.
    s_->layers.Set(layerA, layerB, !ignore);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    return !s_->layers.Collides(layerA, layerB);
}

int PhysicsWorld::ColliderCount() const {
    return s_->colliders.Count();
}
int PhysicsWorld::Collider2DCount() const {
    return s_->world2d.Count();
}
// Kinematic bodies are counted as well, since AddBody makes no difference between them.
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(s_->bodies.size());
}
int PhysicsWorld::StaticTreeSize() const {
    return s_->colliders.TreeLeafCount();
}
int PhysicsWorld::StaticLooseCount() const {
    return s_->colliders.LooseCount();
}

} // namespace engine
