/*
 * Tracks 2D colliders and reports the pairs that start to overlap. Each step places every proxy
 * from its object, sweeps along x for candidates, filters them by hierarchy and layer, and
 * confirms them with the exact test. The pair tracker then compares the result with the previous
 * step, and only new pairs become events. Proxies stay sorted by serial, which both insertion and
 * lookup rely on.
 */
#include "engine/physics/internal/World2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine::physics {

namespace {
// A compound 2D object (a wheel and its pegs) never hits itself.
bool Related(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}
} // namespace

void World2D::Add(Collider2D& c) {
    // A collider that is added again returns to its place by creation, not to the end, so the
    // binary searches stay valid.
    auto at = std::lower_bound(proxies_.begin(), proxies_.end(), c.link_.serial,
                               [](const Proxy& p, uint64_t serial) { return p.serial < serial; });
    Proxy p;
    p.collider = &c;
    p.serial = c.link_.serial;
    proxies_.insert(at, p);
}

void World2D::Remove(Collider2D& c) {
    std::erase_if(proxies_, [&c](const Proxy& p) { return p.collider == &c; });
    // The tracker holds raw pointers, so the pairs must go together with the proxy.
    pairs_.Forget(&c);
}

const World2D::Proxy* World2D::Find(const Collider2D* c) const {
    auto at = std::lower_bound(proxies_.begin(), proxies_.end(), c->link_.serial,
                               [](const Proxy& p, uint64_t serial) { return p.serial < serial; });
    return at != proxies_.end() && at->collider == c ? &*at : nullptr;
}

void World2D::Step(float dt, const LayerMatrix& layers, std::vector<Event>& began) {
    for (Proxy& p : proxies_) {
        p.shape = MakeShape2D(p.collider->Shape(), PoseOf(p.collider->GetObject()));
        p.bounds = BoundsOf(p.shape);
        // A newly added proxy has no earlier centre, so its first step reports zero velocity
        // instead of a jump. Moving 0.5 in a dt of 0.02 gives 25.
        p.velocity = p.placed && dt > 0 ? (p.shape.center - p.lastCenter) / dt : Vec2{};
        p.lastCenter = p.shape.center;
        p.placed = true;
    }
    // Sweep along x: sorted by left edge (creation order on ties), each box meets only those
    // that start before it ends.
    std::vector<size_t> order(proxies_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const float la = proxies_[a].bounds.min.x, lb = proxies_[b].bounds.min.x;
        return la < lb || (la == lb && a < b);
    });
    std::vector<Pair<Collider2D>> current;
    for (size_t i = 0; i < order.size(); ++i) {
        const Proxy& a = proxies_[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Proxy& b = proxies_[order[j]];
            // Later boxes start at least as far right, so none can reach a; the y test below says
            // nothing about later ones and only skips.
            if (b.bounds.min.x > a.bounds.max.x) break;
            if (b.bounds.min.y > a.bounds.max.y || b.bounds.max.y < a.bounds.min.y) continue;
            const SceneObject& oa = a.collider->GetObject();
            const SceneObject& ob = b.collider->GetObject();
            if (Related(oa, ob) || !layers.Collides(oa.layer, ob.layer)) continue;
            // Shapes that just touch have depth 0 and count as a pair.
            if (Contact(a.shape, b.shape).depth < 0) continue;
            const PairKind kind =
                a.collider->isTrigger || b.collider->isTrigger ? PairKind::Trigger : PairKind::Collision;
            current.push_back(MakePair(a.collider, a.serial, b.collider, b.serial, kind));
        }
    }
    std::vector<Pair<Collider2D>> starts, ends;
    // Ended pairs are collected but not passed on.
    pairs_.Update(std::move(current), starts, ends);
    for (const Pair<Collider2D>& pair : starts) {
        const Proxy* a = Find(pair.a);
        const Proxy* b = Find(pair.b);
        // MakePair may have swapped the two, so the contact is computed again to make the normal
        // point towards pair.a. Both proxies are found because the pair was built from them in
        // this step.
        const Contact2D c = Contact(a->shape, b->shape);
        began.push_back({pair.kind, pair.a, pair.b, c.point, c.normal, a->velocity - b->velocity});
    }
}

} // namespace engine::physics
