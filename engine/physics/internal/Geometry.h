#pragma once
// Internal to the physics layer: colliders as world-space shapes, and the exact tests between
// them (penetration or separation with a normal, closest points, ray casts).
// A sphere is a capsule whose segment has zero length, so round shapes share one code path.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::physics {

struct Aabb {
    Vec3 min, max;
    [[nodiscard]] bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    [[nodiscard]] Aabb Expanded(float m) const { return {min - Vec3{m, m, m}, max + Vec3{m, m, m}}; }
    [[nodiscard]] Vec3 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] static Aabb Union(const Aabb& a, const Aabb& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
    }
};

/// Entry distance of a ray (unit direction, inverse precomputed) into a box, or nullopt when it
/// misses within [0, maxT].
std::optional<float> RayAabb(const Aabb& box, Vec3 origin, Vec3 invDir, float maxT);

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// A collider's own description in its object's local space, as its fields say.
struct LocalShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    Vec3 size{1, 1, 1};  // box
    float radius = 0.5f; // sphere, capsule
    float height = 2.0f; // capsule, caps included, along local Y
    constexpr bool operator==(const LocalShape&) const = default;
};

/// An object's world transform, as SceneObject computes it.
struct WorldPose {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale{1, 1, 1}; // lossy
};

/// The object's world pose, computed in one walk up the hierarchy.
WorldPose PoseOf(const SceneObject& object);

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()}; // box axes, unit
    Vec3 half;                                                   // box half extents along the axes
    Vec3 p0, p1; // round shapes: the core segment (equal for a sphere)
    float radius = 0;
};

/// Places a local shape with an object's pose: lossy scale stretches a box per axis; a sphere's
/// radius takes the largest scale, a capsule's the largest of X and Z, its height the Y scale.
WorldShape MakeWorldShape(const LocalShape& local, const WorldPose& pose);
Aabb BoundsOf(const WorldShape& s);
void Translate(WorldShape& s, Vec3 d);
/// Half the thickness of the thinnest part: how far the shape may move into a thin floor
/// and still be pushed back out on the side it came from.
float InnerRadius(const WorldShape& s);

struct ShapeContact {
    Vec3 normal;     // unit, from b towards a: moving a along it separates them
    float depth = 0; // > 0 penetration; otherwise minus the gap (exact for round shapes, a lower
                     // bound of the gap between two boxes)
    Vec3 point;      // world point between the two surfaces
};

ShapeContact Contact(const WorldShape& a, const WorldShape& b);

/// Closest point of the shape to `p` (`p` itself when inside).
Vec3 ClosestPoint(const WorldShape& s, Vec3 p);

struct ShapeRayHit {
    float distance = 0;
    Vec3 normal;
};

/// The first hit of a ray (unit direction) within maxDistance. A ray that starts inside the
/// shape does not hit it (a downward ray from inside a character's own collider skips it); one
/// that starts on the surface heading in hits at distance 0.
std::optional<ShapeRayHit> Raycast(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance);

/// Closest points of segments [p0,p1] and [q0,q1]; s and t are the parameters.
void ClosestSegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, float& s, float& t);
/// Parameter along [q0, q0+d] of the point closest to the box [-h, h] (box-local coordinates).
float SegmentBoxParameter(Vec3 q0, Vec3 d, Vec3 h);

} // namespace engine::physics
