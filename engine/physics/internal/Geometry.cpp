/*
 * Turns collider fields and a pose into a world shape, then computes its bounds, contacts, closest
 * points and ray hits. Spheres and capsules share one form, a core segment p0 to p1 with a radius,
 * so every contact is round against round, round against box, or box against box. Contact normals
 * point from the second shape to the first, and a negative depth is a gap. Ray tests on shapes
 * need a unit direction and report no hit when the origin is inside.
 */
#include "engine/physics/internal/Geometry.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

float Comp(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// Nearest point of an origin-centred box with half extents `h`. A point inside comes back
// unchanged, so a zero difference tells callers that it was inside.
Vec3 ClampBox(Vec3 p, Vec3 h) {
    return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z)};
}

// Box-local coordinates (axes are unit and orthogonal).
Vec3 ToLocal(const WorldShape& box, Vec3 p) {
    Vec3 r = p - box.center;
    return {Dot(r, box.axis[0]), Dot(r, box.axis[1]), Dot(r, box.axis[2])};
}
Vec3 ToWorldDir(const WorldShape& box, Vec3 v) {
    return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}
Vec3 ToWorld(const WorldShape& box, Vec3 v) {
    return box.center + ToWorldDir(box, v);
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float l2 = ab.LengthSquared();
    // A segment this short counts as a point, which also keeps the division below away from zero.
    if (l2 < 1e-12f) return a;
    return a + ab * Clamp01(Dot(p - a, ab) / l2);
}

// Half the length of the box's shadow on the unit direction `l`. A cube of half extent 1 gives 1
// along a face normal and about 1.414 along the diagonal of a face.
float BoxRadiusAlong(const WorldShape& box, Vec3 l) {
    return box.half.x * std::fabs(Dot(l, box.axis[0])) + box.half.y * std::fabs(Dot(l, box.axis[1])) +
           box.half.z * std::fabs(Dot(l, box.axis[2]));
}

// Reduces both shapes to the closest points of their cores. With radii of 0.5 and cores 0.8 apart,
// the depth is 0.2 and the contact point lies 0.4 from each core.
ShapeContact RoundRound(const WorldShape& a, const WorldShape& b) {
    float s = 0, t = 0;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
    Vec3 ca = a.p0 + (a.p1 - a.p0) * s;
    Vec3 cb = b.p0 + (b.p1 - b.p0) * t;
    Vec3 d = ca - cb;
    float dist = d.Length();
    Vec3 n;
    if (dist > 1e-7f) {
        n = d / dist;
    } else {
        // Crossing cores: any direction separates; prefer the centre line, then up.
        Vec3 c = a.center - b.center;
        n = c.LengthSquared() > 1e-14f ? c.Normalized() : Vec3::Up();
    }
    ShapeContact out;
    out.normal = n;
    out.depth = a.radius + b.radius - dist;
    out.point = ((cb + n * b.radius) + (ca - n * a.radius)) * 0.5f;
    return out;
}

// Round shape a against box b.
ShapeContact RoundBox(const WorldShape& a, const WorldShape& b) {
    const Vec3 q0 = ToLocal(b, a.p0);
    const Vec3 d = ToLocal(b, a.p1) - q0;
    // The core point nearest the box decides the whole contact; the rest of the capsule is not
    // considered.
    const float t = SegmentBoxParameter(q0, d, b.half);
    const Vec3 q = q0 + d * t;
    const Vec3 c = ClampBox(q, b.half);
    const Vec3 diff = q - c;
    const float dist = diff.Length();
    ShapeContact out;
    // The core point lies outside the box, so the offset from the nearest box point gives the
    // normal. The depth is negative when that offset exceeds the radius.
    if (dist > 1e-6f) {
        out.normal = ToWorldDir(b, diff / dist);
        out.depth = a.radius - dist;
        Vec3 onBox = ToWorld(b, c);
        Vec3 onRound = ToWorld(b, q) - out.normal * a.radius;
        out.point = (onBox + onRound) * 0.5f;
        return out;
    }
    // The core is inside the box: the cheapest push out along the box's faces or the edges
    // crossed with the core (faces first, so they win ties).
    Vec3 axes[6] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    int count = 3;
    // A sphere has no core direction and uses the three face axes alone.
    if (d.LengthSquared() > 1e-12f) {
        Vec3 dn = d.Normalized();
        for (int i = 0; i < 3; ++i) {
            Vec3 c2 = Cross(dn, axes[i]);
            // A core parallel to a box edge gives a vanishing cross product, which cannot be
            // normalised and is skipped.
            if (c2.LengthSquared() > 1e-8f) axes[count++] = c2.Normalized();
        }
    }
    float best = kInf;
    Vec3 nLocal = Vec3::Up();
    for (int i = 0; i < count; ++i) {
        const Vec3 l = axes[i];
        const float rb = std::fabs(l.x) * b.half.x + std::fabs(l.y) * b.half.y + std::fabs(l.z) * b.half.z;
        const float s0 = Dot(l, q0), s1 = Dot(l, q0 + d);
        const float lo = std::min(s0, s1) - a.radius, hi = std::max(s0, s1) + a.radius;
        // `up` is the push along +l that lifts the round shape's low end to the box's top, `down`
        // the push along -l. For a half extent of 1 and a sphere of radius 0.5 at 0.6, lo is 0.1
        // and hi is 1.1, so up is 0.9 and down is 2.1.
        const float up = rb - lo, down = hi + rb;
        if (up < best) best = up, nLocal = l;
        if (down < best) best = down, nLocal = -l;
    }
    out.normal = ToWorldDir(b, nLocal);
    out.depth = best;
    out.point = ToWorld(b, q);
    return out;
}

void BoxVertices(const WorldShape& b, Vec3 out[8]) {
    int k = 0;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2)
                out[k++] = b.center + b.axis[0] * (b.half.x * static_cast<float>(sx)) +
                           b.axis[1] * (b.half.y * static_cast<float>(sy)) +
                           b.axis[2] * (b.half.z * static_cast<float>(sz));
}

// Separating-axis test over 15 directions: three face normals of each box and the nine cross
// products of their edges. The axis with the least overlap gives normal and depth. There is no
// early exit for separated boxes, so they still yield a contact, with a negative depth.
ShapeContact BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vec3 t = a.center - b.center;
    float best = kInf;
    Vec3 n = Vec3::Up();
    // Face axes first: on a tie (an edge axis parallel to a face's) the face's normal is kept.
    auto test = [&](Vec3 l) {
        const float len = l.Length();
        // Parallel edges have no cross product to test; the face axes cover that case.
        if (len < 1e-6f) return;
        l = l / len;
        const float dist = Dot(l, t);
        // Two cubes of half extent 0.5 with centres 0.9 apart along `l` overlap by 0.5 + 0.5 - 0.9
        // = 0.1.
        const float overlap = BoxRadiusAlong(a, l) + BoxRadiusAlong(b, l) - std::fabs(dist);
        if (overlap < best) {
            best = overlap;
            // Turned to point from b towards a.
            n = dist >= 0 ? l : -l;
        }
    };
    for (int i = 0; i < 3; ++i)
        test(a.axis[i]);
    for (int i = 0; i < 3; ++i)
        test(b.axis[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            test(Cross(a.axis[i], b.axis[j]));

    ShapeContact out;
    out.normal = n;
    out.depth = best;
    // The point: the average of the corners of each box that lie in the other (a face resting
    // on a floor gives the face's middle); for edge against edge, the middle of closest points.
    const float tol = 1e-4f + std::max(0.0f, -best);
    Vec3 va[8], vb[8];
    BoxVertices(a, va);
    BoxVertices(b, vb);
    Vec3 sum;
    int count = 0;
    auto inside = [tol](const WorldShape& box, Vec3 p) {
        Vec3 l = ToLocal(box, p);
        return std::fabs(l.x) <= box.half.x + tol && std::fabs(l.y) <= box.half.y + tol &&
               std::fabs(l.z) <= box.half.z + tol;
    };
    for (const Vec3& v : va)
        if (inside(b, v)) sum += v, ++count;
    for (const Vec3& v : vb)
        if (inside(a, v)) sum += v, ++count;
    if (count > 0) {
        out.point = sum / static_cast<float>(count);
    } else {
        Vec3 p = ClosestPoint(b, a.center);
        Vec3 q = ClosestPoint(a, p);
        out.point = (p + q) * 0.5f;
    }
    return out;
}

// Solves the quadratic with a leading coefficient of 1, which holds only for a unit `dir`. With
// the centre 5 ahead and a radius of 1, b is -5, c is 24 and disc is 1, so the hit is at 4. An
// origin inside returns 0.
std::optional<float> RaySphere(Vec3 center, float r, Vec3 origin, Vec3 dir) {
    const Vec3 m = origin - center;
    const float b = Dot(m, dir);
    const float c = Dot(m, m) - r * r;
    // Outside the sphere and heading away from its centre.
    if (c > 0 && b > 0) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Clips the ray against the three pairs of faces in the box's frame; the entry is the latest of
// the three near crossings. With half extent 1, an origin at x = -3 and direction +x, it enters at
// 2 through the -x face.
std::optional<ShapeRayHit> RayBox(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance) {
    const Vec3 o = ToLocal(s, origin);
    const Vec3 d{Dot(dir, s.axis[0]), Dot(dir, s.axis[1]), Dot(dir, s.axis[2])};
    float tmin = -kInf, tmax = kInf;
    // Stays -1 when no pair of faces is crossed, as with a zero direction, and then must not index
    // the axes.
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        const float oi = Comp(o, i), di = Comp(d, i), hi = Comp(s.half, i);
        // Parallel to this pair of faces: the ray is between them for its whole length or misses
        // the box, and dividing would blow up.
        if (std::fabs(di) < 1e-9f) {
            if (std::fabs(oi) > hi) return std::nullopt;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            // The face entered looks against the ray, so its sign is opposite to the direction's.
            sign = di > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // tmin < 0: the origin is inside (or the box is behind).
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return std::nullopt;
    return ShapeRayHit{tmin, s.axis[axis] * sign};
}

// Takes the nearest hit among the two end spheres and the side of the cylinder between them. With
// the origin outside, the first of these surfaces reached is the shape's own.
std::optional<ShapeRayHit> RayRound(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance) {
    const float r = s.radius;
    if ((origin - ClosestOnSegment(s.p0, s.p1, origin)).LengthSquared() < r * r) return std::nullopt;
    float best = kInf;
    Vec3 normal;
    for (Vec3 end : {s.p0, s.p1}) {
        if (auto t = RaySphere(end, r, origin, dir); t && *t < best) {
            best = *t;
            Vec3 n = origin + dir * *t - end;
            // With a zero radius the hit can coincide with the end itself, leaving no direction to
            // normalise.
            normal = n.LengthSquared() > 0 ? n.Normalized() : -dir;
        }
    }
    const Vec3 axisVec = s.p1 - s.p0;
    const float len = axisVec.Length();
    if (len > 1e-7f) {
        const Vec3 u = axisVec / len;
        const Vec3 m = origin - s.p0;
        const float md = Dot(m, u), dd = Dot(dir, u);
        // Removing the part along the core leaves a flat problem: a ray against a circle of radius
        // r.
        const Vec3 mp = m - u * md, dp = dir - u * dd;
        const float a = Dot(dp, dp);
        // A ray along the core cannot enter through the side, so the end spheres alone decide.
        if (a > 1e-12f) {
            const float b = Dot(mp, dp);
            const float c = Dot(mp, mp) - r * r;
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float t = (-b - std::sqrt(disc)) / a;
                const float along = md + t * dd;
                // The quadratic describes an endless cylinder; only hits between the two ends
                // belong to the capsule.
                if (t >= 0 && along >= 0 && along <= len && t < best) {
                    best = t;
                    normal = (mp + dp * t).Normalized();
                }
            }
        }
    }
    if (best > maxDistance) return std::nullopt;
    return ShapeRayHit{best, normal};
}

} // namespace

// Distance at which the ray enters the box, or 0 when it starts inside. Unlike the shape tests it
// works with a direction of any length, t then being in units of `dir`.
std::optional<float> RayAabb(const Aabb& box, Vec3 origin, Vec3 dir, float maxT) {
    float tmin = 0, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        const float o = Comp(origin, i), d = Comp(dir, i);
        const float lo = Comp(box.min, i), hi = Comp(box.max, i);
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

// Composes from the root down by recursion. ColliderSet::Capture does the same from its snapshot,
// so the two have to change together.
WorldPose PoseOf(const SceneObject& object) {
    const Mat4 local = Mat4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    if (!object.Parent()) return {local, object.LocalRotation(), object.LocalScale()};
    WorldPose p = PoseOf(*object.Parent());
    p.matrix = p.matrix * local;
    p.rotation = p.rotation * object.LocalRotation();
    p.scale = Scale(p.scale, object.LocalScale());
    return p;
}

WorldShape MakeWorldShape(const LocalShape& local, const WorldPose& pose) {
    WorldShape s;
    s.kind = local.kind;
    // The full matrix places the centre, while axes and sizes come from the separate rotation and
    // scale. The shape therefore stays a true box, sphere or capsule even where the matrix holds
    // shear.
    s.center = pose.matrix.TransformPoint(local.center);
    const Vec3 sc = Abs(pose.scale);
    switch (local.kind) {
    case ShapeKind::Box:
        s.axis[0] = (pose.rotation * Vec3::Right()).Normalized();
        s.axis[1] = (pose.rotation * Vec3::Up()).Normalized();
        s.axis[2] = (pose.rotation * Vec3::Forward()).Normalized();
        // Mirroring does not matter to a box: a size of 2 under a scale of -3 gives a half extent
        // of 3.
        s.half = Abs(Scale(local.size, sc)) * 0.5f;
        break;
    case ShapeKind::Sphere:
        // The largest scale keeps the sphere round: radius 0.5 under (1, 2, 1) becomes 1.
        s.radius = std::fabs(local.radius) * std::max({sc.x, sc.y, sc.z});
        s.p0 = s.p1 = s.center;
        break;
    case ShapeKind::Capsule: {
        s.radius = std::fabs(local.radius) * std::max(sc.x, sc.z);
        // The height includes both caps. Height 2 with radius 0.5 leaves a half core of 0.5; at
        // height 1 or less it is 0 and the capsule acts as a sphere.
        const float halfCore = std::max(0.0f, std::fabs(local.height) * sc.y * 0.5f - s.radius);
        const Vec3 up = (pose.rotation * Vec3::Up()).Normalized();
        s.p0 = s.center - up * halfCore;
        s.p1 = s.center + up * halfCore;
        break;
    }
    }
    return s;
}

Aabb BoundsOf(const WorldShape& s) {
    if (s.kind == ShapeKind::Box) {
        Vec3 e;
        // Each axis adds its absolute share, so a cube of half extent 1 turned 45 degrees about y
        // reaches about 1.414 in x and z.
        for (int i = 0; i < 3; ++i)
            e += Abs(s.axis[i]) * Comp(s.half, i);
        return {s.center - e, s.center + e};
    }
    const Vec3 r{s.radius, s.radius, s.radius};
    return {Vec3{std::min(s.p0.x, s.p1.x), std::min(s.p0.y, s.p1.y), std::min(s.p0.z, s.p1.z)} - r,
            Vec3{std::max(s.p0.x, s.p1.x), std::max(s.p0.y, s.p1.y), std::max(s.p0.z, s.p1.z)} + r};
}

void Translate(WorldShape& s, Vec3 d) {
    s.center += d;
    s.p0 += d;
    s.p1 += d;
}

float InnerRadius(const WorldShape& s) {
    return s.kind == ShapeKind::Box ? std::min({s.half.x, s.half.y, s.half.z}) : s.radius;
}

ShapeContact Contact(const WorldShape& a, const WorldShape& b) {
    const bool boxA = a.kind == ShapeKind::Box, boxB = b.kind == ShapeKind::Box;
    if (boxA && boxB) return BoxBox(a, b);
    if (!boxA && !boxB) return RoundRound(a, b);
    if (!boxA) return RoundBox(a, b);
    // RoundBox wants the round shape first, so the arguments are swapped and the normal turned
    // back. Depth and point are the same either way.
    ShapeContact c = RoundBox(b, a);
    c.normal = -c.normal;
    return c;
}

Vec3 ClosestPoint(const WorldShape& s, Vec3 p) {
    if (s.kind == ShapeKind::Box) return ToWorld(s, ClampBox(ToLocal(s, p), s.half));
    const Vec3 c = ClosestOnSegment(s.p0, s.p1, p);
    const Vec3 d = p - c;
    const float l = d.Length();
    // A point inside is returned as it is, which also avoids dividing by a zero length on the
    // core.
    return l <= s.radius ? p : c + d * (s.radius / l);
}

std::optional<ShapeRayHit> Raycast(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance) {
    return s.kind == ShapeKind::Box ? RayBox(s, origin, dir, maxDistance)
                                    : RayRound(s, origin, dir, maxDistance);
}

// Finds s and t in 0..1 with the least distance between p0 + s d1 and q0 + t d2. Segments of no
// length are handled first, since the general case divides by both squared lengths.
void ClosestSegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, float& s, float& t) {
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        s = t = 0;
        return;
    }
    if (a <= eps) {
        s = 0;
        t = Clamp01(f / e);
        return;
    }
    const float c = Dot(d1, r);
    if (e <= eps) {
        t = 0;
        s = Clamp01(-c / a);
        return;
    }
    const float b = Dot(d1, d2);
    const float denom = a * e - b * b;
    // Parallel segments have no unique answer, so s starts at 0 and the steps below correct it.
    // For x from 0 to 1 against x from 2 to 3, t comes out as -2, is clamped to 0, and s becomes
    // 1: the facing ends.
    s = denom > eps ? Clamp01((b * f - c * e) / denom) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0) {
        // Once t is clamped, the earlier s is no longer the best one and is solved again for that
        // end.
        t = 0;
        s = Clamp01(-c / a);
    } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
    }
}

float SegmentBoxParameter(Vec3 q0, Vec3 d, Vec3 h) {
    // The squared distance from q0 + t d to the box is convex and piecewise quadratic in t, with
    // pieces that change where a coordinate crosses a face plane: minimise each piece exactly.
    float ts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        const float di = Comp(d, i);
        if (std::fabs(di) < 1e-12f) continue;
        for (float face : {-Comp(h, i), Comp(h, i)}) {
            const float t = (face - Comp(q0, i)) / di;
            // Crossings at or beyond the ends add no piece. Three axes with two faces each plus
            // the two ends fill at most the eight entries.
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    // Insertion sort: at most 8 values (std::sort here trips a false -Warray-bounds in GCC 12).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j)
            std::swap(ts[j - 1], ts[j]);
    auto distSq = [&](float t) {
        Vec3 p = q0 + d * t;
        return (p - ClampBox(p, h)).LengthSquared();
    };
    float bestT = 0, bestF = kInf;
    for (int k = 0; k + 1 < n; ++k) {
        const float ta = ts[k], tb = ts[k + 1];
        // No face plane is crossed within a piece, so its midpoint tells for the whole piece on
        // which side of the box each coordinate lies.
        const float tm = 0.5f * (ta + tb);
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = Comp(q0, i) + tm * Comp(d, i);
            float off;
            if (x > Comp(h, i))
                off = Comp(q0, i) - Comp(h, i);
            else if (x < -Comp(h, i))
                off = Comp(q0, i) + Comp(h, i);
            else
                continue;
            // The squared distance on this piece is qa t² + qb t plus a constant. Coordinates
            // between their two faces add nothing.
            qa += Comp(d, i) * Comp(d, i);
            qb += 2 * Comp(d, i) * off;
        }
        // The parabola's lowest point, held within the piece. From (3, 0, 0) along (-1, 0, 0) with
        // half extent 1, qa is 1 and qb is -4, so 2 is clamped to 1. A zero qa means constant
        // distance, where the start serves as well as any other t.
        const float t = qa > 0 ? Clamp(-qb / (2 * qa), ta, tb) : ta;
        const float f = distSq(t);
        // The strict test keeps the smallest t among equals.
        if (f < bestF) bestF = f, bestT = t;
    }
    return bestT;
}

} // namespace engine::physics
