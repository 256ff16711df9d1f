#pragma once
// Internal to the physics layer: 2D colliders as shapes on the XY plane (screen-space objects)
// and the overlap test between them.

#include "engine/core/Math.h"
#include "engine/physics/internal/Geometry.h"

#include <cstdint>

namespace engine::physics {

enum class ShapeKind2D : uint8_t { Box, Circle };

struct LocalShape2D {
    ShapeKind2D kind = ShapeKind2D::Box;
    Vec2 offset;
    Vec2 size{1, 1};     // box
    float radius = 0.5f; // circle
};

struct Shape2D {
    ShapeKind2D kind = ShapeKind2D::Box;
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1}; // box axes, unit
    Vec2 half;                     // box half extents
    float radius = 0;              // circle
};

/// Places a 2D shape with its object's pose: x and y of the world position, the turn about Z,
/// the lossy X and Y scale (a circle takes the larger).
Shape2D MakeShape2D(const LocalShape2D& local, const WorldPose& pose);

struct Bounds2D {
    Vec2 min, max;
};
Bounds2D BoundsOf(const Shape2D& s);

struct Contact2D {
    Vec2 normal;     // unit, from b towards a
    float depth = 0; // > 0 overlap; otherwise minus the gap (a lower bound for two boxes)
    Vec2 point;
};

Contact2D Contact(const Shape2D& a, const Shape2D& b);

} // namespace engine::physics
