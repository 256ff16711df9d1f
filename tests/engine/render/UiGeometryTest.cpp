/*
 * Checks the triangles that make up a partly filled UI quad, and the rotation of points on screen.
 * Fill shapes are compared by total area and centroid, not by vertices, so FillTriangles is free
 * to choose how it cuts them. Coordinates run over the unit square with y pointing down, which
 * makes small y values the top.
 */
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

struct Shape {
    float area = 0;
    Vec2 centroid;
};

// Each triangle's area is half the absolute cross product of two edges, so winding does not
// matter, and its centroid counts in proportion to that area. Overlapping triangles are counted
// twice and show up as too much area. With no area the centroid stays at its default, which avoids
// dividing by zero.
Shape Measure(const std::vector<Vec2>& tris) {
    Shape s;
    Vec2 weighted;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        s.area += area;
        weighted = weighted + (a + b + c) * (area / 3.0f);
    }
    if (s.area > 0) s.centroid = weighted / s.area;
    return s;
}

struct FillCase {
    const char* name;
    UiFill fill;
    float amount;
    // The meaning depends on the fill. Horizontal: 0 is left, 1 is right. Vertical: 0 is bottom, 1
    // is top. Radial: 0 is bottom, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    float area;
    Vec2 centroid;
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShape, CoversTheExpectedPartOfTheQuad) {
    const FillCase& c = GetParam();
    std::vector<Vec2> tris = FillTriangles(c.fill, c.amount, c.origin, c.clockwise);
    ASSERT_EQ(tris.size() % 3, 0u);
    for (Vec2 p : tris) {
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_LE(p.x, 1 + 1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 1 + 1e-5f);
    }
    Shape s = Measure(tris);
    EXPECT_NEAR(s.area, c.area, 1e-4f);
    // An empty shape has no centroid, so only its area is compared.
    if (c.area > 0) {
        EXPECT_NEAR(s.centroid.x, c.centroid.x, 0.02f);
        EXPECT_NEAR(s.centroid.y, c.centroid.y, 0.02f);
    }
}

// A quarter sweep that starts at an edge middle covers one quadrant of the square exactly, so its
// centroid is the quadrant's centre.
constexpr float kQ = 0.75f;
// With y pointing down, the top right quadrant has its centre at (kQ, kQn) and the bottom left one
// at (kQn, kQ).
constexpr float kQn = 0.25f;

// The eighth sweep from the top is the triangle (0.5, 0.5), (0.5, 0), (1, 0), with its centroid at
// (2/3, 1/6). Three quarters is the whole square less the top left quadrant: (0.5 - 0.25 * 0.25) /
// 0.75, about 0.583 on both axes. Amounts above 1 fill just the quad, and UiFill::None ignores the
// amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillShape,
    ::testing::Values(
        FillCase{"NoneIsWhole", UiFill::None, 0.3f, 0, true, 1, {0.5f, 0.5f}},
        FillCase{"HorizontalFromLeft", UiFill::Horizontal, 0.25f, 0, true, 0.25f, {0.125f, 0.5f}},
        FillCase{"HorizontalFromRight", UiFill::Horizontal, 0.25f, 1, true, 0.25f, {0.875f, 0.5f}},
        FillCase{"VerticalFromBottom", UiFill::Vertical, 0.25f, 0, true, 0.25f, {0.5f, 0.875f}},
        FillCase{"VerticalFromTop", UiFill::Vertical, 0.25f, 1, true, 0.25f, {0.5f, 0.125f}},
        FillCase{"HorizontalEmpty", UiFill::Horizontal, 0, 0, true, 0, {}},
        FillCase{"HorizontalOverfull", UiFill::Horizontal, 1.5f, 0, true, 1, {0.5f, 0.5f}},
        FillCase{"RadialTopClockwise", UiFill::Radial360, 0.25f, 2, true, 0.25f, {kQ, kQn}},
        FillCase{"RadialTopCounterClockwise", UiFill::Radial360, 0.25f, 2, false, 0.25f, {kQn, kQn}},
        FillCase{"RadialRightClockwise", UiFill::Radial360, 0.25f, 1, true, 0.25f, {kQ, kQ}},
        FillCase{"RadialBottomClockwise", UiFill::Radial360, 0.25f, 0, true, 0.25f, {kQn, kQ}},
        FillCase{"RadialLeftClockwise", UiFill::Radial360, 0.25f, 3, true, 0.25f, {kQn, kQn}},
        FillCase{"RadialEighthEndsAtTheCorner",
                 UiFill::Radial360,
                 0.125f,
                 2,
                 true,
                 0.125f,
                 {(0.5f + 0.5f + 1.0f) / 3, (0.5f + 0 + 0) / 3}},
        FillCase{"RadialHalfIsTheRightHalf", UiFill::Radial360, 0.5f, 2, true, 0.5f, {0.75f, 0.5f}},
        FillCase{"RadialThreeQuartersLeavesTopLeft",
                 UiFill::Radial360,
                 0.75f,
                 2,
                 true,
                 0.75f,
                 {(0.5f - 0.25f * kQn) / 0.75f, (0.5f - 0.25f * kQn) / 0.75f}},
        FillCase{"RadialEmpty", UiFill::Radial360, 0, 2, true, 0, {}},
        FillCase{"RadialFull", UiFill::Radial360, 1, 2, true, 1, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(RotateOnScreen, PositiveDegreesTurnCounterClockwiseOnAYDownScreen) {
    const Vec2 centre{10, 10};
    const Vec2 right{20, 10};
    struct Case {
        float degrees;
        Vec2 expected;
    } cases[] = {{90, {10, 0}}, {-90, {10, 20}}, {180, {0, 10}}, {360, {20, 10}}};
    // A turn of 90 degrees takes the point from the right of the centre to (10, 0), which is above
    // it because y grows downwards.
    for (const Case& c : cases) {
        Vec2 p = RotateOnScreen(right, centre, c.degrees);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.degrees;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.degrees;
    }
}

} // namespace
} // namespace engine
