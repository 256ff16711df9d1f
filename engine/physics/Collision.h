#pragma once
// Collision: what OnCollisionEnter receives, seen from the receiving object.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;   // the other collider
    SceneObject* object = nullptr;  // its object
    Rigidbody* rigidbody = nullptr; // its body; nullptr for a static collider
    Vec3 point;                     // world contact point
    Vec3 normal;                    // unit, from the other collider towards the receiver
    Vec3 relativeVelocity;          // the receiver's velocity minus the other's, at impact
};

} // namespace engine
