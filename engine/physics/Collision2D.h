#pragma once
// Collision2D: what OnCollisionEnter2D receives, seen from the receiving object.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class SceneObject;

struct Collision2D {
    Collider2D* collider = nullptr; // the other collider
    SceneObject* object = nullptr;  // its object
    Vec2 point;                     // contact point on the XY plane
    Vec2 normal;                    // unit, from the other collider towards the receiver
    Vec2 relativeVelocity;          // the receiver's velocity minus the other's over the last step
};

} // namespace engine
