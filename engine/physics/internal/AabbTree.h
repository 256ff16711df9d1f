#pragma once
// Internal to the physics layer: a bounding-volume tree over the colliders that do not move
// (a level's walls, floors and pickups). Built top-down by median splits, so its depth stays
// near log2 of its size; a leaf that moves is refitted in place, one that goes is skipped, and
// the owner rebuilds it when enough has changed.

#include "engine/physics/internal/Geometry.h"

#include <vector>

namespace engine::physics {

class AabbTree {
  public:
    struct Item {
        int id = -1;
        Aabb box;
    };

    /// Rebuilds over `items`; leafOut[i] receives the leaf of items[i].
    void Build(const std::vector<Item>& items, std::vector<int>& leafOut);
    void Clear();
    /// Gives a leaf its new box and refits its ancestors.
    void Update(int leaf, const Aabb& box);
    /// Gives a leaf its new box only; RefitAll() must follow before the next query.
    void SetLeafBox(int leaf, const Aabb& box);
    /// Refits every inner node from its children, bottom up.
    void RefitAll();
    /// The leaf stays in the tree but is never reported again.
    void Kill(int leaf);

    /// Calls visit(id) for every live leaf whose box overlaps `box`.
    template <class F>
    void Query(const Aabb& box, F&& visit) const {
        if (root_ < 0) return;
        int stack[kMaxStack];
        int top = 0;
        stack[top++] = root_;
        while (top > 0) {
            const Node& n = nodes_[static_cast<size_t>(stack[--top])];
            if (!n.box.Overlaps(box)) continue;
            if (n.left < 0) {
                if (n.id >= 0) visit(n.id);
                continue;
            }
            stack[top++] = n.left;
            stack[top++] = n.right;
        }
    }

    /// Calls visit(id, limit) for every live leaf whose box the ray (unit direction) enters
    /// within the limit, nearer subtrees first; visit returns the new limit (a nearest-hit
    /// search shrinks it, so farther subtrees are skipped). Returns the last limit.
    template <class F>
    float Ray(Vec3 origin, Vec3 dir, float maxT, F&& visit) const {
        if (root_ < 0) return maxT;
        struct Entry {
            int node;
            float t;
        };
        Entry stack[kMaxStack];
        int top = 0;
        if (auto t = RayAabb(nodes_[static_cast<size_t>(root_)].box, origin, dir, maxT))
            stack[top++] = {root_, *t};
        while (top > 0) {
            const Entry e = stack[--top];
            if (e.t > maxT) continue;
            const Node& n = nodes_[static_cast<size_t>(e.node)];
            if (n.left < 0) {
                if (n.id >= 0) maxT = visit(n.id, maxT);
                continue;
            }
            auto tl = RayAabb(nodes_[static_cast<size_t>(n.left)].box, origin, dir, maxT);
            auto tr = RayAabb(nodes_[static_cast<size_t>(n.right)].box, origin, dir, maxT);
            // Push the farther child first so the nearer one is visited first.
            if (tl && tr) {
                if (*tl <= *tr) {
                    stack[top++] = {n.right, *tr};
                    stack[top++] = {n.left, *tl};
                } else {
                    stack[top++] = {n.left, *tl};
                    stack[top++] = {n.right, *tr};
                }
            } else if (tl) {
                stack[top++] = {n.left, *tl};
            } else if (tr) {
                stack[top++] = {n.right, *tr};
            }
        }
        return maxT;
    }

  private:
    struct Node {
        Aabb box;
        int left = -1, right = -1, parent = -1;
        int id = -1; // leaves: the item's id, -1 once killed
    };
    // Median splits keep the depth at most log2(size) + 1, far below this.
    static constexpr int kMaxStack = 128;

    int BuildRange(const std::vector<Item>& items, std::vector<int>& order, int begin, int end, int parent,
                   std::vector<int>& leafOut);

    std::vector<Node> nodes_;
    int root_ = -1;
};

} // namespace engine::physics
