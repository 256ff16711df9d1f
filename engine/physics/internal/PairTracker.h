#pragma once
// Internal to the physics layer: the pairs of colliders that touched at the last step, so that
// each step reports the pairs that began and the pairs that ended. A pair whose collider leaves
// the world is forgotten without an end.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::physics {

enum class PairKind : uint8_t { Trigger, Collision };

template <class C>
struct Pair {
    uint64_t serialA = 0, serialB = 0; // serialA < serialB
    PairKind kind = PairKind::Trigger;
    C* a = nullptr;
    C* b = nullptr;

    [[nodiscard]] bool operator<(const Pair& o) const {
        if (serialA != o.serialA) return serialA < o.serialA;
        if (serialB != o.serialB) return serialB < o.serialB;
        return kind < o.kind;
    }
    [[nodiscard]] bool SameKey(const Pair& o) const {
        return serialA == o.serialA && serialB == o.serialB && kind == o.kind;
    }
};

/// Orders the two colliders by creation, so every pair has one key.
template <class C>
Pair<C> MakePair(C* x, uint64_t serialX, C* y, uint64_t serialY, PairKind kind) {
    if (serialX < serialY) return {serialX, serialY, kind, x, y};
    return {serialY, serialX, kind, y, x};
}

template <class C>
class PairTracker {
  public:
    /// Takes this step's pairs (any order); appends those that began and those that ended to
    /// the two lists, both in key order.
    void Update(std::vector<Pair<C>> current, std::vector<Pair<C>>& began, std::vector<Pair<C>>& ended) {
        UpdateInPlace(current, began, ended);
    }
    /// The same, handing the previous step's pairs back in `current`, so its memory is reused.
    void UpdateInPlace(std::vector<Pair<C>>& current, std::vector<Pair<C>>& began, std::vector<Pair<C>>& ended) {
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end(),
                                  [](const Pair<C>& x, const Pair<C>& y) { return x.SameKey(y); }),
                      current.end());
        size_t i = 0, j = 0;
        while (i < pairs_.size() || j < current.size()) {
            if (j == current.size() || (i < pairs_.size() && pairs_[i] < current[j])) {
                ended.push_back(pairs_[i++]);
            } else if (i == pairs_.size() || current[j] < pairs_[i]) {
                began.push_back(current[j++]);
            } else {
                ++i, ++j;
            }
        }
        pairs_.swap(current);
    }

    /// Drops every pair with `c`, reporting nothing.
    void Forget(const C* c) {
        std::erase_if(pairs_, [c](const Pair<C>& p) { return p.a == c || p.b == c; });
    }

    [[nodiscard]] const std::vector<Pair<C>>& Current() const { return pairs_; }

  private:
    std::vector<Pair<C>> pairs_;
};

} // namespace engine::physics
