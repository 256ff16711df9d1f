/*
 * Places 2D colliders on the XY plane, bounds them and measures how two of them overlap. Placement
 * folds position, turn and scale into one Shape2D, and the bounds and the overlap tests read
 * nothing else, so a shape has to be placed again after its object moves. Contact picks a test by
 * the two kinds, and each test answers with a normal from b towards a, a depth that is positive on
 * overlap, and one point. No state is kept between calls.
 */
#include "engine/physics/internal/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {
float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Below the tiny length a division would blow up or give NaN, so coincident centres get the
// fallback and the normal stays unit length.
Vec2 Normalized2(Vec2 v, Vec2 fallback) {
    const float l = v.Length();
    return l > 1e-8f ? v / l : fallback;
}
Vec2 ToLocal(const Shape2D& b, Vec2 p) {
    const Vec2 r = p - b.center;
    return {Dot2(r, b.axisX), Dot2(r, b.axisY)};
}
Vec2 ToWorld(const Shape2D& b, Vec2 l) {
    return b.center + b.axisX * l.x + b.axisY * l.y;
}
Vec2 ClampBox(Vec2 p, Vec2 h) {
    return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y)};
}

Contact2D CircleCircle(const Shape2D& a, const Shape2D& b) {
    const Vec2 d = a.center - b.center;
    const float dist = d.Length();
    Contact2D c;
    c.normal = Normalized2(d, Vec2{0, 1});
    c.depth = a.radius + b.radius - dist;
    // Halfway between the two facing surface points: radii 1 and 1 with a 1.5 to the right of b
    // give surfaces at 1 and 0.5, so depth 0.5 and the point at 0.75.
    c.point = ((b.center + c.normal * b.radius) + (a.center - c.normal * a.radius)) * 0.5f;
    return c;
}

// Circle a against box b.
Contact2D CircleBox(const Shape2D& a, const Shape2D& b) {
    const Vec2 l = ToLocal(b, a.center);
    // Clamping leaves a centre inside the box unchanged, so a zero distance here means inside and
    // no direction can be taken from diff.
    const Vec2 cl = ClampBox(l, b.half);
    const Vec2 diff = l - cl;
    const float dist = diff.Length();
    Contact2D c;
    if (dist > 1e-6f) {
        const Vec2 nl = diff / dist;
        c.normal = b.axisX * nl.x + b.axisY * nl.y;
        c.depth = a.radius - dist;
        c.point = (ToWorld(b, cl) + (a.center - c.normal * a.radius)) * 0.5f;
        return c;
    }
    // Centre inside: out through the nearest side.
    const float px = b.half.x - std::fabs(l.x), py = b.half.y - std::fabs(l.y);
    // With half extents (2, 1) and a local centre (1.5, 0), px is 0.5 and py is 1, so the circle
    // leaves through +X with depth 0.5 plus its radius.
    if (px < py) {
        c.normal = b.axisX * (l.x >= 0 ? 1.0f : -1.0f);
        c.depth = px + a.radius;
    } else {
        c.normal = b.axisY * (l.y >= 0 ? 1.0f : -1.0f);
        c.depth = py + a.radius;
    }
    c.point = a.center;
    return c;
}

float RadiusAlong(const Shape2D& b, Vec2 axis) {
    return b.half.x * std::fabs(Dot2(axis, b.axisX)) + b.half.y * std::fabs(Dot2(axis, b.axisY));
}

Contact2D BoxBox(const Shape2D& a, const Shape2D& b) {
    const Vec2 t = a.center - b.center;
    Contact2D c;
    c.depth = std::numeric_limits<float>::infinity();
    // Two rectangles are apart exactly when one of their four side directions separates them. The
    // smallest overlap wins, and a tie keeps the earlier axis.
    for (Vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
        const float dist = Dot2(axis, t);
        const float overlap = RadiusAlong(a, axis) + RadiusAlong(b, axis) - std::fabs(dist);
        if (overlap < c.depth) {
            c.depth = overlap;
            c.normal = dist >= 0 ? axis : axis * -1.0f;
        }
    }
    // The corners of each box inside the other, averaged; else the middle of closest points.
    const float tol = 1e-4f + std::max(0.0f, -c.depth);
    Vec2 sum;
    int count = 0;
    auto visit = [&](const Shape2D& from, const Shape2D& into) {
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vec2 v =
                    from.center + from.axisX * (from.half.x * sx) + from.axisY * (from.half.y * sy);
                const Vec2 l = ToLocal(into, v);
                // For separated boxes tol includes the gap, so facing corners still count: unit
                // half extents at x 0 and 2.5 average to x 1.25.
                if (std::fabs(l.x) <= into.half.x + tol && std::fabs(l.y) <= into.half.y + tol) {
                    sum = sum + v;
                    ++count;
                }
            }
    };
    visit(a, b);
    visit(b, a);
    if (count > 0) {
        c.point = sum / static_cast<float>(count);
    } else {
        // Reached when no corner counts, as with two bars crossing like a plus sign.
        const Vec2 p = ToWorld(b, ClampBox(ToLocal(b, a.center), b.half));
        const Vec2 q = ToWorld(a, ClampBox(ToLocal(a, p), a.half));
        c.point = (p + q) * 0.5f;
    }
    return c;
}
} // namespace

Shape2D MakeShape2D(const LocalShape2D& local, const WorldPose& pose) {
    Shape2D s;
    s.kind = local.kind;
    const Vec3 c = pose.matrix.TransformPoint({local.offset.x, local.offset.y, 0});
    s.center = {c.x, c.y};
    const Vec3 ax = pose.rotation * Vec3::Right();
    // An X axis turned to point along Z has no direction left on the plane and falls back to (1,
    // 0).
    s.axisX = Normalized2({ax.x, ax.y}, Vec2{1, 0});
    s.axisY = {-s.axisX.y, s.axisX.x};
    const float sx = std::fabs(pose.scale.x), sy = std::fabs(pose.scale.y);
    s.half = {std::fabs(local.size.x) * sx * 0.5f, std::fabs(local.size.y) * sy * 0.5f};
    s.radius = std::fabs(local.radius) * std::max(sx, sy);
    return s;
}

Bounds2D BoundsOf(const Shape2D& s) {
    Vec2 e;
    if (s.kind == ShapeKind2D::Circle) {
        e = {s.radius, s.radius};
    } else {
        e = {s.half.x * std::fabs(s.axisX.x) + s.half.y * std::fabs(s.axisY.x),
             s.half.x * std::fabs(s.axisX.y) + s.half.y * std::fabs(s.axisY.y)};
    }
    return {s.center - e, s.center + e};
}

Contact2D Contact(const Shape2D& a, const Shape2D& b) {
    const bool circleA = a.kind == ShapeKind2D::Circle, circleB = b.kind == ShapeKind2D::Circle;
    if (circleA && circleB) return CircleCircle(a, b);
    if (!circleA && !circleB) return BoxBox(a, b);
    if (circleA) return CircleBox(a, b);
    // CircleBox needs the circle first, so its normal points from a to b here and has to be
    // flipped; depth and point do not depend on the order.
    Contact2D c = CircleBox(b, a);
    c.normal = c.normal * -1.0f;
    return c;
}

} // namespace engine::physics
