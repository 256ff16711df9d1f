/*
 * Builds and maintains a bounding-volume tree in one flat node array, where links are indices and
 * -1 means none. Build gives each item a leaf and hands back its index, which the caller keeps for
 * Update, SetLeafBox and Kill; the next Build or Clear makes those indices stale. Between builds
 * only boxes and ids change, not the links, so a leaf that travels far stretches its ancestors
 * until a rebuild.
 */
#include "engine/physics/internal/AabbTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::physics {

void AabbTree::Clear() {
    nodes_.clear();
    root_ = -1;
}

void AabbTree::Build(const std::vector<Item>& items, std::vector<int>& leafOut) {
    Clear();
    leafOut.assign(items.size(), -1);
    if (items.empty()) return;
    // A binary tree over n leaves has 2n - 1 nodes, so this covers the whole recursion.
    nodes_.reserve(items.size() * 2);
    std::vector<int> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    root_ = BuildRange(items, order, 0, static_cast<int>(order.size()), -1, leafOut);
}

// Builds the subtree over order[begin, end), which must not be empty, and returns the index of its
// root.
int AabbTree::BuildRange(const std::vector<Item>& items, std::vector<int>& order, int begin, int end,
                         int parent, std::vector<int>& leafOut) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_[static_cast<size_t>(index)].parent = parent;
    const auto& first = items[static_cast<size_t>(order[static_cast<size_t>(begin)])];
    if (end - begin == 1) {
        Node& leaf = nodes_[static_cast<size_t>(index)];
        leaf.box = first.box;
        leaf.id = first.id;
        leafOut[static_cast<size_t>(order[static_cast<size_t>(begin)])] = index;
        return index;
    }
    // Split at the median of the centres along the axis where the centres spread most; ties go
    // by item index, so the same input always builds the same tree.
    Vec3 lo = first.box.Center(), hi = lo;
    for (int i = begin; i < end; ++i) {
        const Vec3 c = items[static_cast<size_t>(order[static_cast<size_t>(i)])].box.Center();
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    const Vec3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto key = [&](int item) {
        const Vec3 c = items[static_cast<size_t>(item)].box.Center();
        const float k = axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
        return std::isnan(k) ? 0.0f : k; // a NaN would break the ordering nth_element relies on
    };
    // Two or more items leave both halves non-empty, so the recursion ends: begin 0 and end 5 give
    // mid 2, with 2 items left and 3 right.
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end, [&](int a, int b) {
        const float ka = key(a), kb = key(b);
        return ka < kb || (ka == kb && a < b);
    });
    const int left = BuildRange(items, order, begin, mid, index, leafOut);
    const int right = BuildRange(items, order, mid, end, index, leafOut);
    // Taken only after both recursive calls, since they push to nodes_ and growth would invalidate
    // an earlier reference.
    Node& n = nodes_[static_cast<size_t>(index)];
    n.left = left;
    n.right = right;
    n.box = Aabb::Union(nodes_[static_cast<size_t>(left)].box, nodes_[static_cast<size_t>(right)].box);
    return index;
}

// The early stop relies on the ancestors already matching their children, so a batch of SetLeafBox
// calls needs its RefitAll before this is used.
void AabbTree::Update(int leaf, const Aabb& box) {
    if (leaf < 0 || leaf >= static_cast<int>(nodes_.size())) return;
    nodes_[static_cast<size_t>(leaf)].box = box;
    for (int p = nodes_[static_cast<size_t>(leaf)].parent; p >= 0;
         p = nodes_[static_cast<size_t>(p)].parent) {
        Node& n = nodes_[static_cast<size_t>(p)];
        const Aabb refit =
            Aabb::Union(nodes_[static_cast<size_t>(n.left)].box, nodes_[static_cast<size_t>(n.right)].box);
        // A box that came out the same leaves every box above it as it is.
        if (std::memcmp(&refit, &n.box, sizeof refit) == 0) break;
        n.box = refit;
    }
}

// Cheaper than Update when many leaves move, as one pass then serves them all.
void AabbTree::SetLeafBox(int leaf, const Aabb& box) {
    if (leaf >= 0 && leaf < static_cast<int>(nodes_.size())) nodes_[static_cast<size_t>(leaf)].box = box;
}

void AabbTree::RefitAll() {
    // Children are built after their parent, so a backwards pass sees children first.
    for (size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        if (n.left >= 0)
            n.box = Aabb::Union(nodes_[static_cast<size_t>(n.left)].box,
                                nodes_[static_cast<size_t>(n.right)].box);
    }
}

void AabbTree::Kill(int leaf) {
    // The box stays, so the ancestors do not shrink; queries skip the leaf by its negative id.
    if (leaf >= 0 && leaf < static_cast<int>(nodes_.size())) nodes_[static_cast<size_t>(leaf)].id = -1;
}

} // namespace engine::physics
