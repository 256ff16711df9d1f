/*
 * Checks rotations, matrices and interpolation by comparing results within a tolerance, mostly
 * through round trips or by turning a known axis.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {350, 10, 5}, {0, 0, 180}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        // Compares rotations and not angles, because different angles can describe one rotation:
        // 270 degrees about Y is the same turn as -90.
        EXPECT_TRUE(ApproxEqual(Quat::Euler(q.EulerAngles()), q)) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, RotationsAndMatrices) {
    // A quarter turn about Y takes forward, +Z, to +X.
    EXPECT_TRUE(ApproxEqual(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0}));
    Quat look = Quat::LookRotation({0, 0, -1});
    EXPECT_TRUE(ApproxEqual(look * Vec3::Forward(), {0, 0, -1}));
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
    Vec3 p{0.5f, -1, 4};
    EXPECT_TRUE(ApproxEqual(m.Inverse().TransformPoint(m.TransformPoint(p)), p));
    // Unclamped, a factor of 1.5 would give 15.
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f) << "lerp clamps its factor";
    EXPECT_TRUE(ApproxEqual(Nlerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f), Quat::Euler(0, 45, 0)));
}

} // namespace
} // namespace engine
