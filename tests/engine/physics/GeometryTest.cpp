// The exact shape tests under the physics layer: penetration and gap with the separating
// normal for every pair of shapes, closest points, ray edge cases, and the 2D overlaps.

#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/Geometry2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine::physics {
namespace {

// The axes are the rotation applied to the unit directions, so half is measured along the box's
// own sides and not along the world axes. p0, p1 and radius keep their defaults.
WorldShape BoxShape(Vec3 center, Vec3 half, Quat rotation = {}) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.half = half;
    s.axis[0] = rotation * Vec3::Right();
    s.axis[1] = rotation * Vec3::Up();
    s.axis[2] = rotation * Vec3::Forward();
    return s;
}
// A sphere is stored like a capsule whose core has shrunk to a point: p0, p1 and center are all
// the same.
WorldShape SphereShape(Vec3 center, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = s.p0 = s.p1 = center;
    s.radius = r;
    return s;
}
// p0 and p1 are the ends of the core segment, which are the centres of the two round caps, so the
// whole capsule is longer than its core by r at each end.
WorldShape CapsuleShape(Vec3 p0, Vec3 p1, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (p0 + p1) * 0.5f;
    s.p0 = p0;
    s.p1 = p1;
    s.radius = r;
    return s;
}

// About 0.7071. It is the distance from the centre of a unit square to its corner, and also the x
// and y of a unit vector at 45 degrees; the expected values below use it in both ways.
const float kDiag = std::sqrt(0.5f);

// A positive depth is how far the shapes overlap and a negative one is the gap between them: two
// spheres of radius 1 whose centres are 3 apart give 2 - 3 = -1.
struct ContactCase {
    const char* name;
    WorldShape a, b;
    float depth;
    Vec3 normal; // from b towards a
};

class ContactTest : public ::testing::TestWithParam<ContactCase> {};

// Each pair is tested in both orders. Swapping the arguments must keep the depth and flip the
// normal, which catches a pair whose swapped form forgets to turn the normal round.
TEST_P(ContactTest, DepthAndNormalAreExactAndSymmetric) {
    const ContactCase& c = GetParam();
    const ShapeContact ab = Contact(c.a, c.b);
    EXPECT_NEAR(ab.depth, c.depth, 1e-4f);
    EXPECT_TRUE(ApproxEqual(ab.normal, c.normal, 1e-4f))
        << ab.normal.x << " " << ab.normal.y << " " << ab.normal.z;
    const ShapeContact ba = Contact(c.b, c.a);
    EXPECT_NEAR(ba.depth, c.depth, 1e-4f);
    EXPECT_TRUE(ApproxEqual(ba.normal, -c.normal, 1e-4f));
}

const WorldShape kUnitBox = BoxShape({}, {0.5f, 0.5f, 0.5f});

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTest,
    ::testing::Values(
        ContactCase{"SpheresOverlapping", SphereShape({}, 1), SphereShape({1.5f, 0, 0}, 1), 0.5f, {-1, 0, 0}},
        ContactCase{"SpheresApart", SphereShape({}, 1), SphereShape({3, 0, 0}, 1), -1.0f, {-1, 0, 0}},
        ContactCase{"SphereOnBoxFace", SphereShape({0, 0.8f, 0}, 0.5f), kUnitBox, 0.2f, {0, 1, 0}},
        ContactCase{"SphereOnBoxEdge",
                    SphereShape({0.8f, 0.8f, 0}, 0.5f),
                    kUnitBox,
                    0.5f - std::sqrt(0.18f),
                    {kDiag, kDiag, 0}},
        ContactCase{"SphereOffBoxCorner", SphereShape({1, 1, 1}, 0.5f), kUnitBox, 0.5f - std::sqrt(0.75f),
                    Vec3{1, 1, 1}.Normalized()},
        ContactCase{"SphereCentreInsideBox", SphereShape({0, 0.4f, 0}, 0.2f), kUnitBox, 0.3f, {0, 1, 0}},
        ContactCase{"SphereOnTurnedBox",
                    SphereShape({0, 1.0f, 0}, 0.5f),
                    BoxShape({}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 0, 45)),
                    0.5f - (1.0f - kDiag),
                    {0, 1, 0}},
        ContactCase{"CapsuleLyingOnFloor",
                    CapsuleShape({-1, 0.4f, 0}, {1, 0.4f, 0}, 0.5f),
                    BoxShape({0, -0.5f, 0}, {5, 0.5f, 5}),
                    0.1f,
                    {0, 1, 0}},
        ContactCase{"CapsuleCoreInsideBox",
                    CapsuleShape({0.3f, -0.2f, 0}, {0.3f, 0.3f, 0}, 0.1f),
                    kUnitBox,
                    0.3f,
                    {1, 0, 0}},
        ContactCase{"CapsuleCoreAcrossBoxEdge",
                    CapsuleShape({0.2f, 0.7f, 0}, {0.7f, 0.2f, 0}, 0.05f),
                    kUnitBox,
                    0.1f * kDiag + 0.05f,
                    {kDiag, kDiag, 0}},
        ContactCase{"CapsuleCrossingBoxEdge",
                    CapsuleShape({0.9f, -1, 0.9f}, {0.9f, 1, 0.9f}, 0.6f),
                    kUnitBox,
                    0.6f - std::sqrt(0.32f),
                    {kDiag, 0, kDiag}},
        ContactCase{"CapsulesCrossing",
                    CapsuleShape({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    CapsuleShape({0, -1, 0.5f}, {0, 1, 0.5f}, 0.3f),
                    0.1f,
                    {0, 0, -1}},
        ContactCase{"CapsulesParallel",
                    CapsuleShape({0, 0, 0}, {0, 2, 0}, 0.5f),
                    CapsuleShape({0.8f, 1, 0}, {0.8f, 3, 0}, 0.5f),
                    0.2f,
                    {-1, 0, 0}},
        ContactCase{"BoxesFaceToFace", BoxShape({0, 0.9f, 0}, {0.5f, 0.5f, 0.5f}), kUnitBox, 0.1f, {0, 1, 0}},
        ContactCase{"TurnedBoxCornerIntoBox",
                    BoxShape({0, 1.1f, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 0, 45)),
                    kUnitBox,
                    0.5f - (1.1f - kDiag),
                    {0, 1, 0}},
        ContactCase{"TurnedBoxApart",
                    BoxShape({2, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 45, 0)),
                    kUnitBox,
                    -(2 - kDiag - 0.5f),
                    {1, 0, 0}},
        ContactCase{"BoxOnThinFloor",
                    BoxShape({0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}),
                    BoxShape({}, {5, 0, 5}),
                    0.05f,
                    {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactPointTest, IsWhereTheShapesMeet) {
    // A box resting on a floor: the middle of its bottom face.
    const ShapeContact rest =
        Contact(BoxShape({1, 0.49f, 2}, {0.5f, 0.5f, 0.5f}), BoxShape({0, -0.5f, 0}, {5, 0.5f, 5}));
    // The box's bottom is at 0.49 - 0.5 = -0.01 and the floor's top at 0, so the point is halfway
    // in height. Its x and z come from the small box, not from the middle of the wide floor.
    EXPECT_TRUE(ApproxEqual(rest.point, {1, -0.005f, 2}, 0.01f));
    // A sphere against a wall: between the two surfaces on the line of centres.
    const ShapeContact wall = Contact(SphereShape({0.7f, 0, 0}, 0.3f), kUnitBox);
    // The sphere reaches 0.7 - 0.3 = 0.4 and the box face is at 0.5; halfway is 0.45.
    EXPECT_TRUE(ApproxEqual(wall.point, {0.45f, 0, 0}, 1e-4f));
}

// Checks SegmentBoxParameter against brute force: for boxes centred on the origin, the point q0 +
// d * t at the returned t must be as near to the box as the best of many samples along the
// segment.
TEST(SegmentBoxTest, ParameterIsTheTrueMinimum) {
    // The seed is fixed so that a failing case number comes back on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3, 3), h(0.05f, 2);
    for (int n = 0; n < 300; ++n) {
        const Vec3 half{h(rng), h(rng), h(rng)};
        const Vec3 q0{u(rng), u(rng), u(rng)};
        // Every tenth segment has no length. Any t then gives the same distance, but the result
        // must still be a number in [0, 1]; a NaN would fail the two range checks below.
        const Vec3 d = Vec3{u(rng), u(rng), u(rng)} * (n % 10 == 0 ? 0.0f : 1.0f);
        auto distSq = [&](float t) {
            const Vec3 p = q0 + d * t;
            // Clamping each coordinate gives the closest point of an axis-aligned box. A point
            // inside is its own closest point, so its distance is zero.
            const Vec3 c{Clamp(p.x, -half.x, half.x), Clamp(p.y, -half.y, half.y),
                         Clamp(p.z, -half.z, half.z)};
            return (p - c).LengthSquared();
        };
        float sampled = 1e30f;
        for (int k = 0; k <= 4000; ++k)
            sampled = std::min(sampled, distSq(static_cast<float>(k) / 4000));
        const float t = SegmentBoxParameter(q0, d, half);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        // Distances are compared and not parameters, because several t can share the minimum, for
        // example while the segment runs inside the box. The check is one-sided since the samples
        // can miss the true minimum but cannot go below it.
        EXPECT_LE(std::sqrt(distSq(t)), std::sqrt(sampled) + 1e-4f) << "case " << n;
    }
}

TEST(ShapeRayTest, EdgeCases) {
    // With a half height of 0 the top and bottom planes coincide at y = 0, yet the box must still
    // be hit from either side with the normal facing the ray.
    const WorldShape plane = BoxShape({}, {5, 0, 5});
    auto fromAbove = Raycast(plane, {1, 2, 1}, {0, -1, 0}, 10);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove->distance, 2, 1e-6f);
    EXPECT_TRUE(ApproxEqual(fromAbove->normal, {0, 1, 0}));
    auto fromBelow = Raycast(plane, {1, -2, 1}, {0, 1, 0}, 10);
    ASSERT_TRUE(fromBelow);
    EXPECT_TRUE(ApproxEqual(fromBelow->normal, {0, -1, 0})) << "a flat box has two faces";
    EXPECT_FALSE(Raycast(kUnitBox, {0, 0.6f, -5}, {0, 0, 1}, 10)) << "parallel, outside the slab";
    // The direction is zero in x and y, so the start point alone decides those two slabs. The
    // bounds are inclusive: y = 0.5 hits, 0.6 does not.
    EXPECT_TRUE(Raycast(kUnitBox, {0, 0.5f, -5}, {0, 0, 1}, 10)) << "parallel, on the face plane";
    // A start inside the shape is a miss, not a hit on the far face 0.5 further on.
    EXPECT_FALSE(Raycast(kUnitBox, {0, 0, 0}, {0, 0, 1}, 10)) << "from inside";
    EXPECT_FALSE(Raycast(SphereShape({}, 1), {0, 0.5f, 0}, {1, 0, 0}, 10)) << "from inside";
    // y = 1.2 is past the core's end at y = 1 but only 0.2 from it, so the start is in the round
    // cap and not in the straight part.
    EXPECT_FALSE(Raycast(CapsuleShape({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 1.2f, 0}, {1, 0, 0}, 10))
        << "inside a cap";
    // The near surface is at 5 - 1 = 4, just past the limit of 3.9.
    EXPECT_FALSE(Raycast(SphereShape({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f)) << "beyond the limit";
    EXPECT_FALSE(Raycast(SphereShape({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 10)) << "behind";
}

TEST(WorldShapeTest, ScaleAndRotationPlaceTheShape) {
    WorldPose pose;
    pose.rotation = Quat::Euler(0, 0, 90);
    pose.scale = {2, 3, 0.5f};
    // The matrix is built from the same rotation and scale that the pose carries beside it; the
    // two must agree, or parts of one shape would be placed by different transforms.
    pose.matrix = Mat4::TRS({1, 2, 3}, pose.rotation, pose.scale);

    LocalShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.radius = 0.5f;
    EXPECT_NEAR(MakeWorldShape(sphere, pose).radius, 1.5f, 1e-6f) << "the largest scale";

    LocalShape capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.radius = 0.5f;
    capsule.height = 2;
    const WorldShape cap = MakeWorldShape(capsule, pose);
    // The radius grows by the larger scale across the axis, 0.5 * 2 = 1. The Y scale of 3
    // stretches only the height.
    EXPECT_NEAR(cap.radius, 1.0f, 1e-6f) << "the larger of X and Z";
    // Height 6 with radius 1: a core of 4 along the turned Y axis (world -X).
    EXPECT_NEAR((cap.p1 - cap.p0).Length(), 4.0f, 1e-5f);
    EXPECT_TRUE(ApproxEqual((cap.p1 - cap.p0).Normalized(), {-1, 0, 0}));

    capsule.height = 0.5f; // shorter than its caps: a sphere
    // The scaled height 0.5 * 3 = 1.5 is less than two radii, 2 * 1, so the core length must stop
    // at zero and not turn negative.
    const WorldShape ball = MakeWorldShape(capsule, pose);
    EXPECT_TRUE(ApproxEqual(ball.p0, ball.p1));

    LocalShape box;
    // The kind is not set here, so the test relies on a LocalShape being a box by default.
    box.center = {1, 0, 0};
    box.size = {1, 1, 1};
    const WorldShape b = MakeWorldShape(box, pose);
    // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves by (1, 2, 3) to (1, 4, 3).
    EXPECT_TRUE(ApproxEqual(b.center, {1, 4, 3})) << "the centre goes through scale and turn";
    EXPECT_TRUE(ApproxEqual(b.half, {1, 1.5f, 0.25f}));
    // half stays in the box's own axes, but the bounds are in world axes: after the quarter turn
    // the own Y half of 1.5 spans world X and the own X half of 1 spans world Y.
    const Aabb bounds = BoundsOf(b);
    EXPECT_TRUE(ApproxEqual(bounds.min, {1 - 1.5f, 4 - 1, 3 - 0.25f}));
    EXPECT_TRUE(ApproxEqual(bounds.max, {1 + 1.5f, 4 + 1, 3 + 0.25f}));
}

// [SECTION] 2D

Shape2D Circle(Vec2 c, float r) {
    Shape2D s;
    s.kind = ShapeKind2D::Circle;
    s.center = c;
    s.radius = r;
    return s;
}
// The two axes are perpendicular unit vectors, turned counter-clockwise for positive degrees; 45
// gives (0.707, 0.707) and (-0.707, 0.707).
Shape2D Rect(Vec2 c, Vec2 half, float degrees = 0) {
    Shape2D s;
    s.kind = ShapeKind2D::Box;
    s.center = c;
    s.half = half;
    const float r = degrees * kDeg2Rad;
    s.axisX = {std::cos(r), std::sin(r)};
    s.axisY = {-std::sin(r), std::cos(r)};
    return s;
}

// Same conventions as ContactCase: a negative depth is a gap, and the normal points from b towards
// a.
struct Contact2DCase {
    const char* name;
    Shape2D a, b;
    float depth;
    Vec2 normal;
};

class Contact2DTest : public ::testing::TestWithParam<Contact2DCase> {};

TEST_P(Contact2DTest, DepthAndNormal) {
    const Contact2DCase& c = GetParam();
    const Contact2D ab = Contact(c.a, c.b);
    EXPECT_NEAR(ab.depth, c.depth, 1e-4f);
    EXPECT_NEAR(ab.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(ab.normal.y, c.normal.y, 1e-4f);
    const Contact2D ba = Contact(c.b, c.a);
    EXPECT_NEAR(ba.depth, c.depth, 1e-4f);
    EXPECT_NEAR(ba.normal.x, -c.normal.x, 1e-4f);
}

// CircleCentreInsideRect: the nearest side is at x = 0.5, 0.1 away, and with the radius 0.05 the
// way out is 0.15; the sides in y are 0.3 away and lose. TurnedRectsApart: the lower corner
// reaches down to 2 - 0.707 = 1.293, which leaves a gap of 0.793 above the other top at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Contact2DTest,
    ::testing::Values(
        Contact2DCase{"CirclesTouching", Circle({0, 0}, 1), Circle({0, 1.5f}, 1), 0.5f, {0, -1}},
        Contact2DCase{"CirclesApart", Circle({0, 0}, 1), Circle({3, 0}, 1), -1, {-1, 0}},
        Contact2DCase{"CircleOnRectSide", Circle({0.8f, 0}, 0.4f), Rect({0, 0}, {0.5f, 0.2f}), 0.1f, {1, 0}},
        Contact2DCase{"CircleOnTurnedRectCorner",
                      Circle({0, 1}, 0.4f),
                      Rect({0, 0}, {0.5f, 0.5f}, 45),
                      0.4f - (1 - kDiag),
                      {0, 1}},
        Contact2DCase{
            "CircleCentreInsideRect", Circle({0.4f, 0}, 0.05f), Rect({0, 0}, {0.5f, 0.3f}), 0.15f, {1, 0}},
        Contact2DCase{
            "RectsOverlapping", Rect({0.9f, 0}, {0.5f, 0.5f}), Rect({0, 0}, {0.5f, 0.5f}), 0.1f, {1, 0}},
        Contact2DCase{"TurnedRectsApart",
                      Rect({0, 2}, {0.5f, 0.5f}, 45),
                      Rect({0, 0}, {0.5f, 0.5f}),
                      -(2 - kDiag - 0.5f),
                      {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::physics
