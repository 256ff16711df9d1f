#pragma once
// Internal to the physics layer: the registered 3D colliders with their world shapes, and the
// broad phase over them.
//
// Colliders attached to a body ("mobile", a handful) are kept in a list in creation order and
// tested one by one. The others ("static": a level's 2 000 pieces) live in an AabbTree. A sync
// re-reads the hierarchy (the objects up to the root with their local transforms) only of the
// colliders under objects that moved or changed parent since the last one (the scene objects
// keep that list), and every collider's fields only when some shape field was set since (the
// fields count their edits); it recomputes only what changed, and a static one that moved is
// refitted in the tree unless it stayed within the margin its leaf keeps around it (queries
// test the shapes themselves after the tree). A full sync re-reads everything. New static colliders wait in a short
// "loose" list until the tree is rebuilt, which happens when that list or the number of
// removed leaves grows.

#include "engine/physics/internal/AabbTree.h"
#include "engine/physics/internal/Geometry.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace engine::physics {

/// A local transform as stored, compared bit for bit (a -0 that became 0 only costs a
/// recompute; a NaN that stays NaN is not taken for a change every step).
struct LocalTransform {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

struct ChainLink {
    const SceneObject* object = nullptr;
    LocalTransform local;
};

struct ColliderProxy {
    // Read by every sync.
    Collider* collider = nullptr; // nullptr: a free slot
    LocalShape local;
    std::vector<ChainLink> chain; // the collider's object first, its root last
    // Read when it changed or is queried.
    uint64_t serial = 0;
    Rigidbody* body = nullptr;
    WorldShape shape;
    Aabb bounds;
    Aabb treeBox;        // the leaf's box: the bounds with a margin, kept while they stay inside
    int leaf = -1;       // in the tree
    bool loose = false;  // static, waiting for the next rebuild
    bool mobile = false; // attached to a body
    bool queued = false; // in the current sync's list of slots to re-read
};

class ColliderSet {
  public:
    /// Finds the registered body a collider on `object` belongs to (nullptr: static).
    using BodyResolver = std::function<Rigidbody*(const SceneObject& object)>;

    explicit ColliderSet(BodyResolver resolver);

    /// Registers `c`, reading its transform and fields now; returns its slot.
    int Add(Collider& c);
    void Remove(int slot);
    [[nodiscard]] ColliderProxy& At(int slot) { return slots_[static_cast<size_t>(slot)]; }
    [[nodiscard]] const ColliderProxy& At(int slot) const { return slots_[static_cast<size_t>(slot)]; }
    [[nodiscard]] int Count() const { return live_; }
    /// Every live slot, in slot order.
    template <class F>
    void ForEach(F&& fn) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].collider) fn(static_cast<int>(i));
    }

    /// Re-reads the hierarchies under moved objects, and every collider's fields when a shape
    /// field was set since the last read; refreshes the shapes, bodies and tree where they changed.
    void Sync();
    /// The same, re-reading every collider's hierarchy.
    void SyncAll();
    /// The same for the colliders of bodies only.
    void SyncMobile();
    /// Recomputes one collider from its transform now (after a body was moved).
    void Refresh(int slot);
    /// Moves a mobile collider's shape by `d` (bodies during integration).
    void Translate(int slot, Vec3 d);
    /// Resolves the body again for colliders at or under `object` and those attached to `body`.
    void RefreshBodies(const SceneObject& object, const Rigidbody* body);

    /// Mobile slots in creation order.
    [[nodiscard]] const std::vector<int>& Mobile() const { return mobile_; }
    /// Appends the static slots whose bounds overlap `box` (any order).
    void QueryStatic(const Aabb& box, std::vector<int>& out) const;
    /// Every slot whose bounds overlap `box`, in creation order.
    void Query(const Aabb& box, std::vector<int>& out) const;
    /// Calls visit(slot, limit) -> new limit for every collider whose bounds the ray enters
    /// within the limit (tree leaves nearer first; loose and mobile ones after).
    template <class F>
    void Ray(Vec3 origin, Vec3 dir, float maxT, F&& visit) const {
        maxT = tree_.Ray(origin, dir, maxT, [&](int slot, float limit) { return visit(slot, limit); });
        for (const std::vector<int>* list : {&loose_, &mobile_})
            for (int slot : *list)
                if (RayAabb(At(slot).bounds, origin, dir, maxT)) maxT = visit(slot, maxT);
    }
    void SortBySerial(std::vector<int>& slots) const;

    // For tests and benchmarks: how the statics are held.
    [[nodiscard]] int TreeLeafCount() const { return treeLive_; }
    [[nodiscard]] int LooseCount() const { return static_cast<int>(loose_.size()); }

  private:
    /// Takes a new snapshot of the hierarchy and recomputes the shape and bounds.
    void Capture(ColliderProxy& p);
    /// Checks the snapshot: `structural` when the objects up the hierarchy changed, `moved`
    /// when a local transform did.
    void Compare(const ColliderProxy& p, bool& structural, bool& moved) const;
    /// Compares every collider's fields with its snapshot; recomputes those that changed.
    void ReadAllFields();
    /// Re-reads one collider; refreshes it where it changed (tree leaves: see RefitMoved).
    void SyncSlot(int slot);
    /// Refits the tree for the leaves that moved out of their margins: along their paths when
    /// they are few, all at once when they are many (a whole level moved).
    void RefitMoved();
    /// False while the bounds lie inside the leaf's box; else widens that box around them.
    bool Outgrown(ColliderProxy& p);
    void ResolveBody(int slot);
    void SetMobile(int slot, bool mobile);
    void MaintainTree();
    void Rebuild();
    /// Queues for re-reading the colliders at or under the objects moved since the last sync.
    void QueueMoved();
    void Watch(int slot);
    void Unwatch(int slot);

    BodyResolver resolver_;
    std::vector<ColliderProxy> slots_;
    std::vector<int> free_;
    std::vector<int> mobile_; // by serial
    std::vector<int> loose_;
    AabbTree tree_;
    std::vector<int> movedStatics_; // slots of tree leaves that moved during the current sync
    // The slots whose hierarchy holds each object, to find what a moved object carries along.
    std::unordered_map<const SceneObject*, std::vector<int>> watchers_;
    std::vector<SceneObject*> moved_;
    std::vector<int> queue_;
    uint64_t fieldsReadAt_ = 0; // the shape-edit count when every collider's fields were last read
    int treeLive_ = 0, treeDead_ = 0, live_ = 0;
};

} // namespace engine::physics
