#pragma once
// Internal to the physics layer: a component's link to the world it is registered with, and
// its creation number. Colliders and bodies are visited in creation order, so a run repeats.
// A copy (Instantiate) is a new creation: it starts unlinked with a number of its own.

#include <cstdint>

namespace engine {
class PhysicsWorld;
}

namespace engine::physics {

/// The next creation number; never repeats within a process, so the relative order of any two
/// components holds even across runtimes.
inline uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}

struct WorldLink {
    uint64_t serial = NextSerial();
    PhysicsWorld* world = nullptr;
    int slot = -1;
    /// The world remembering a trigger pair of this collider as suppressed (it left the world
    /// while inside); that world is told when the collider is freed, so no entry outlives it.
    PhysicsWorld* suppressedIn = nullptr;

    WorldLink() = default;
    WorldLink(const WorldLink&) : WorldLink() {}
    WorldLink& operator=(const WorldLink&) { return *this; }
};

} // namespace engine::physics
