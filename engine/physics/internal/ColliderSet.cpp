/*
 * Keeps a world-space shape and bounds for each registered collider and finds those that overlap a
 * box. A slot's index stays fixed until removal, and a live slot is held in exactly one place: the
 * tree, loose_ or mobile_. The slot also stores a snapshot of its hierarchy, and watchers_ maps
 * the objects in it back to slots, so a moved object leads straight to the colliders to re-read. A
 * sync recomputes what differs, refits the tree, then considers a rebuild. Queries read stored
 * state alone, so scene changes reach them through a sync or Refresh.
 */
#include "engine/physics/internal/ColliderSet.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstring>

namespace engine::physics {

namespace {
// Statics waiting outside the tree are tested one by one; past this many, rebuild.
constexpr size_t kLooseLimit = 16;
// Removed leaves cost nothing but a visit; rebuild once they are this many plus a quarter.
constexpr int kDeadLimit = 64;
// A static that moves a little (a sliding obstacle) stays inside its leaf for a few steps.
constexpr float kTreeMargin = 0.1f;

// Touching faces count as covered.
bool Covers(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

LocalTransform LocalOf(const SceneObject& o) {
    return {o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
}
bool Same(const ChainLink& l, const SceneObject& o) {
    // Ten floats leave no room for padding, whose undefined bytes could make equal transforms
    // compare as different.
    static_assert(sizeof(LocalTransform) == 10 * sizeof(float), "compared as raw bytes");
    const LocalTransform now = LocalOf(o);
    return std::memcmp(&l.local, &now, sizeof now) == 0;
}

uint64_t ShapeEditCount() {
    return ColliderShapeEdits::edits.load(std::memory_order_relaxed);
}
} // namespace

// A collider's fields are read when it joins, so earlier edits are no news.
ColliderSet::ColliderSet(BodyResolver resolver) : resolver_(std::move(resolver)), fieldsReadAt_(ShapeEditCount()) {}

// A new static starts in loose_ and may push it past kLooseLimit; the rebuild then waits for the
// next sync.
int ColliderSet::Add(Collider& c) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after emplace_back, which may move every proxy and would leave an earlier reference
    // dangling.
    ColliderProxy& p = At(slot);
    p = ColliderProxy{};
    p.collider = &c;
    // Must be set before SetMobile, which places the slot in mobile_ by serial.
    p.serial = c.link_.serial;
    p.local = c.Shape();
    Capture(p);
    ++live_;
    p.body = resolver_(c.GetObject());
    p.loose = false;
    if (p.body) {
        SetMobile(slot, true);
    } else {
        p.loose = true;
        loose_.push_back(slot);
    }
    return slot;
}

void ColliderSet::Remove(int slot) {
    ColliderProxy& p = At(slot);
    // A slot already freed is left alone, so it cannot enter free_ twice.
    if (!p.collider) return;
    if (p.leaf >= 0) {
        tree_.Kill(p.leaf);
        --treeLive_;
        ++treeDead_;
    }
    if (p.loose) std::erase(loose_, slot);
    if (p.mobile) std::erase(mobile_, slot);
    // Reads the chain, so it has to run before the proxy is reset.
    Unwatch(slot);
    // Sync calls SyncSlot on queued slots without checking for a collider, so a freed slot must
    // not stay queued.
    if (p.queued) std::erase(queue_, slot);
    p = ColliderProxy{};
    free_.push_back(slot);
    --live_;
}

void ColliderSet::Watch(int slot) {
    for (const ChainLink& l : At(slot).chain)
        watchers_[l.object].push_back(slot);
}

void ColliderSet::Unwatch(int slot) {
    for (const ChainLink& l : At(slot).chain) {
        auto it = watchers_.find(l.object);
        if (it == watchers_.end()) continue;
        std::erase(it->second, slot);
        // Empty lists are dropped, so watchers_ keeps no keys for objects that no collider depends
        // on.
        if (it->second.empty()) watchers_.erase(it);
    }
}

void ColliderSet::Capture(ColliderProxy& p) {
    // The slot comes from the proxy's address, so `p` must be an element of slots_, not a copy.
    const int slot = static_cast<int>(&p - slots_.data());
    // The objects up the hierarchy are watched; only a change of them touches the index.
    bool same = true;
    size_t k = 0;
    for (const SceneObject* o = &p.collider->GetObject(); o; o = o->Parent(), ++k)
        if (k >= p.chain.size() || p.chain[k].object != o) {
            same = false;
            break;
        }
    same = same && k == p.chain.size();
    // Unwatch walks the old chain, so it comes before the clear; Watch walks the new one. For a
    // fresh proxy the old chain is empty and only Watch has an effect.
    if (!same) Unwatch(slot);
    p.chain.clear();
    for (const SceneObject* o = &p.collider->GetObject(); o; o = o->Parent())
        p.chain.push_back({o, LocalOf(*o)});
    if (!same) Watch(slot);
    // Compose from the root down, as SceneObject does.
    WorldPose pose;
    for (size_t k = p.chain.size(); k-- > 0;) {
        const LocalTransform& l = p.chain[k].local;
        const Mat4 local = Mat4::TRS(l.position, l.rotation, l.scale);
        if (k + 1 == p.chain.size()) {
            pose = {local, l.rotation, l.scale};
        } else {
            pose.matrix = pose.matrix * local;
            pose.rotation = pose.rotation * l.rotation;
            pose.scale = Scale(pose.scale, l.scale);
        }
    }
    // Uses p.local as stored: callers that noticed a field change must assign it first.
    p.shape = MakeWorldShape(p.local, pose);
    p.bounds = BoundsOf(p.shape);
}

// Only ever sets the flags, so the caller starts both at false. A structural difference ends the
// walk early, which leaves `moved` incomplete; SyncSlot recaptures for either flag.
void ColliderSet::Compare(const ColliderProxy& p, bool& structural, bool& moved) const {
    size_t i = 0;
    for (const SceneObject* o = &p.collider->GetObject(); o; o = o->Parent(), ++i) {
        if (i >= p.chain.size() || p.chain[i].object != o) {
            structural = true;
            return;
        }
        if (!moved && !Same(p.chain[i], *o)) moved = true;
    }
    if (i != p.chain.size()) structural = true;
}

void ColliderSet::SyncSlot(int slot) {
    ColliderProxy& p = At(slot);
    bool structural = false, moved = false;
    Compare(p, structural, moved);
    const LocalShape local = p.collider->Shape();
    if (!(local == p.local)) {
        p.local = local;
        moved = true;
    }
    // Nothing differs, so the bounds, the leaf and the body all stand.
    if (!structural && !moved) return;
    Capture(p);
    if (p.leaf >= 0) movedStatics_.push_back(slot);
    // Moved under another parent: it may belong to another body now.
    if (structural) ResolveBody(slot);
}

bool ColliderSet::Outgrown(ColliderProxy& p) {
    if (Covers(p.treeBox, p.bounds)) return false;
    // Widening here means a slot listed twice in movedStatics_ passes only once: by the second
    // test its new box already covers the bounds.
    p.treeBox = p.bounds.Expanded(kTreeMargin);
    return true;
}

void ColliderSet::RefitMoved() {
    std::erase_if(movedStatics_, [this](int slot) { return !Outgrown(At(slot)); });
    // Past an eighth of the live leaves, one full refit replaces the separate updates. With 2000
    // leaves, 250 moved ones are updated singly and 251 refit the whole tree.
    if (movedStatics_.size() * 8 > static_cast<size_t>(treeLive_)) {
        for (int slot : movedStatics_)
            tree_.SetLeafBox(At(slot).leaf, At(slot).treeBox);
        tree_.RefitAll();
    } else {
        for (int slot : movedStatics_)
            tree_.Update(At(slot).leaf, At(slot).treeBox);
    }
    movedStatics_.clear();
}

void ColliderSet::QueueMoved() {
    // Takes the list over from the scene objects, so Sync and SyncAll each work on what moved
    // since the last take.
    SceneObject::TakeMoved(moved_);
    for (const SceneObject* o : moved_) {
        auto it = watchers_.find(o);
        if (it == watchers_.end()) continue;
        for (int slot : it->second)
            if (!slots_[static_cast<size_t>(slot)].queued) {
                // The flag keeps a slot from being queued again when several objects of its
                // hierarchy moved.
                slots_[static_cast<size_t>(slot)].queued = true;
                queue_.push_back(slot);
            }
    }
}

void ColliderSet::Sync() {
    QueueMoved();
    // By index: re-reading a slot may re-watch it, never add to the queue.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const int slot = queue_[i];
        slots_[static_cast<size_t>(slot)].queued = false;
        SyncSlot(slot);
    }
    queue_.clear();
    const uint64_t edits = ShapeEditCount();
    if (edits != fieldsReadAt_) {
        // Stored before the fields are read, so an edit counted during the read still differs from
        // it and triggers another pass at the next Sync.
        fieldsReadAt_ = edits;
        ReadAllFields();
    }
    RefitMoved();
    MaintainTree();
}

void ColliderSet::ReadAllFields() {
    // Which collider's field was set is not known: compared for every one. The colliders lie
    // all over the heap, so they are fetched a few slots ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kAhead < slots_.size())
            if (const Collider* ahead = slots_[i + kAhead].collider) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
            }
        ColliderProxy& p = slots_[i];
        if (!p.collider) continue;
        const LocalShape local = p.collider->Shape();
        if (local == p.local) continue;
        // Fields do not affect which body owns the collider, so unlike SyncSlot this does not
        // resolve it again.
        p.local = local;
        Capture(p);
        if (p.leaf >= 0) movedStatics_.push_back(static_cast<int>(i));
    }
}

void ColliderSet::SyncAll() {
    QueueMoved();
    fieldsReadAt_ = ShapeEditCount();
    // The queue is dropped because the loop below visits every live slot. The flags must be
    // cleared with it, or QueueMoved would skip these slots from then on.
    for (int slot : queue_)
        slots_[static_cast<size_t>(slot)].queued = false;
    queue_.clear();
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].collider) SyncSlot(static_cast<int>(i));
    RefitMoved();
    MaintainTree();
}

void ColliderSet::SyncMobile() {
    // A copy: a collider moved out of its body leaves the list.
    const std::vector<int> mobile = mobile_;
    for (int slot : mobile)
        SyncSlot(slot);
    RefitMoved();
    MaintainTree();
}

// Captures without comparing, and does not look up the body again; a change of parent is left to a
// sync.
void ColliderSet::Refresh(int slot) {
    ColliderProxy& p = At(slot);
    if (!p.collider) return;
    Capture(p);
    if (p.leaf >= 0 && Outgrown(p)) tree_.Update(p.leaf, p.treeBox);
}

// Shifts the stored shape only. The chain and the leaf box keep their old values, so this suits
// mobile slots, which queries test by their bounds.
void ColliderSet::Translate(int slot, Vec3 d) {
    ColliderProxy& p = At(slot);
    physics::Translate(p.shape, d);
    p.bounds = {p.bounds.min + d, p.bounds.max + d};
}

void ColliderSet::RefreshBodies(const SceneObject& object, const Rigidbody* body) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ColliderProxy& p = slots_[i];
        if (!p.collider) continue;
        // The null check keeps statics from matching when `body` is null.
        bool under = p.body && p.body == body;
        for (size_t k = 0; !under && k < p.chain.size(); ++k)
            under = p.chain[k].object == &object;
        if (under) ResolveBody(static_cast<int>(i));
    }
}

void ColliderSet::ResolveBody(int slot) {
    ColliderProxy& p = At(slot);
    Rigidbody* body = resolver_(p.collider->GetObject());
    p.body = body;
    // A change from one body to another keeps the place in mobile_; only the pointer differs.
    if ((body != nullptr) != p.mobile) SetMobile(slot, body != nullptr);
}

// Repeating the current state changes nothing, as each list is touched only when its flag
// disagrees.
void ColliderSet::SetMobile(int slot, bool mobile) {
    ColliderProxy& p = At(slot);
    if (mobile) {
        if (p.leaf >= 0) {
            tree_.Kill(p.leaf);
            p.leaf = -1;
            --treeLive_;
            ++treeDead_;
        }
        if (p.loose) {
            std::erase(loose_, slot);
            p.loose = false;
        }
        if (!p.mobile) {
            p.mobile = true;
            // Inserting by serial keeps mobile_ in creation order even when a collider gains its
            // body late; erasing preserves that order.
            auto at = std::lower_bound(mobile_.begin(), mobile_.end(), p.serial,
                                       [this](int s, uint64_t serial) { return At(s).serial < serial; });
            mobile_.insert(at, slot);
        }
    } else {
        if (p.mobile) {
            std::erase(mobile_, slot);
            p.mobile = false;
        }
        if (p.leaf < 0 && !p.loose) {
            p.loose = true;
            loose_.push_back(slot);
        }
    }
}

void ColliderSet::MaintainTree() {
    // The 17th loose static triggers a rebuild. With 2000 live leaves the dead ones may reach 64 +
    // 500 = 564 before the next one does.
    if (loose_.size() > kLooseLimit || treeDead_ > kDeadLimit + treeLive_ / 4) Rebuild();
}

void ColliderSet::Rebuild() {
    std::vector<int> statics;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].collider && !slots_[i].mobile) statics.push_back(static_cast<int>(i));
    // Sorted by serial so the tree's input order does not depend on how slots were reused.
    SortBySerial(statics);
    std::vector<AabbTree::Item> items;
    items.reserve(statics.size());
    for (int slot : statics) {
        ColliderProxy& p = At(slot);
        p.treeBox = p.bounds.Expanded(kTreeMargin);
        items.push_back({slot, p.treeBox});
    }
    std::vector<int> leaves;
    tree_.Build(items, leaves);
    for (size_t i = 0; i < statics.size(); ++i) {
        ColliderProxy& p = At(statics[i]);
        // leaves[i] belongs to items[i], which was filled in the order of `statics`.
        p.leaf = leaves[i];
        p.loose = false;
    }
    loose_.clear();
    treeLive_ = static_cast<int>(statics.size());
    treeDead_ = 0;
}

void ColliderSet::QueryStatic(const Aabb& box, std::vector<int>& out) const {
    // Leaf boxes carry the margin, so the tree can report a slot whose own bounds miss the box.
    tree_.Query(box, [&](int slot) { out.push_back(slot); });
    for (int slot : loose_)
        if (At(slot).bounds.Overlaps(box)) out.push_back(slot);
}

void ColliderSet::Query(const Aabb& box, std::vector<int>& out) const {
    // Replaces the contents of `out`, while QueryStatic appends.
    out.clear();
    QueryStatic(box, out);
    for (int slot : mobile_)
        if (At(slot).bounds.Overlaps(box)) out.push_back(slot);
    SortBySerial(out);
}

void ColliderSet::SortBySerial(std::vector<int>& slots) const {
    std::sort(slots.begin(), slots.end(), [this](int a, int b) { return At(a).serial < At(b).serial; });
}

} // namespace engine::physics
