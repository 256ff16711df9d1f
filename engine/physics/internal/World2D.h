#pragma once
// Internal to the physics layer: the registered 2D colliders and their pairs. 2D scenes are
// small (a wheel's pegs and its pointer), so every step places all of them and sweeps along x.

#include "engine/physics/internal/Geometry2D.h"
#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/PairTracker.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace engine::physics {

class World2D {
  public:
    struct Event {
        PairKind kind = PairKind::Trigger;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Vec2 point;
        Vec2 normal;           // from b towards a
        Vec2 relativeVelocity; // a's minus b's
    };

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    [[nodiscard]] int Count() const { return static_cast<int>(proxies_.size()); }
    template <class F>
    void ForEach(F&& fn) const {
        for (const Proxy& p : proxies_)
            fn(*p.collider);
    }

    /// Places every collider, finds the overlapping pairs and appends those that began.
    void Step(float dt, const LayerMatrix& layers, std::vector<Event>& began);

  private:
    struct Proxy {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        Shape2D shape;
        Bounds2D bounds;
        Vec2 lastCenter;
        Vec2 velocity;
        bool placed = false;
    };
    [[nodiscard]] const Proxy* Find(const Collider2D* c) const;

    std::vector<Proxy> proxies_; // creation order
    PairTracker<Collider2D> pairs_;
};

} // namespace engine::physics
