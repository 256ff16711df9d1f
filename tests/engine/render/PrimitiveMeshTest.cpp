/*
 * Builds primitive meshes as plain CPU data and checks their geometry. One parameterised test
 * measures bounds, normals, texture coordinates, winding and culling radius for each kind in its
 * table. Two further tests check which way the flat shapes face and how the index list splits into
 * sides followed by caps. The tests share no state, so each builds the meshes it needs.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    MeshKind kind;
    // The exact corners expected, not just limits: both are compared to within 1e-4.
    Vec3 min, max;
    bool closed; ///< Convex and closed: every face must point away from the centre.
};

class PrimitiveMeshShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshShape, HasTheDocumentedSizeAndOutwardFaces) {
    const PrimitiveCase& c = GetParam();
    MeshData mesh = BuildPrimitiveMesh(c.kind);
    // An empty mesh would let the loops below pass without checking anything, so this stops the
    // test.
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The corners start inside out, so the first vertex replaces both of them wherever it lies.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    float farthest = 0;
    for (const MeshVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        farthest = std::max(farthest, v.position.Length());
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
        EXPECT_GE(v.uv.y, -1e-5f);
        EXPECT_LE(v.uv.y, 1 + 1e-5f);
    }
    EXPECT_TRUE(ApproxEqual(lo, c.min, 1e-4f)) << lo.x << " " << lo.y << " " << lo.z;
    EXPECT_TRUE(ApproxEqual(hi, c.max, 1e-4f)) << hi.x << " " << hi.y << " " << hi.z;
    // The culling radius holds the whole shape without being loose.
    EXPECT_GE(PrimitiveBoundingRadius(c.kind), farthest - 1e-4f);
    // For the box the farthest vertex is a corner at sqrt(0.75), about 0.866, so its radius must
    // lie between about 0.866 and 0.875. A smaller one would cull visible shapes, a larger one
    // would keep hidden ones.
    EXPECT_LE(PrimitiveBoundingRadius(c.kind), farthest * 1.01f);

    int faces = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product's direction follows the winding and its length is twice the triangle's
        // area. Near zero the corners coincide or lie on one line, and the direction checks below
        // would mean nothing.
        Vec3 wound = Cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(wound.Length(), 1e-7f) << "degenerate triangle " << i / 3;
        ++faces;
        // Counter-clockwise from the side the normals point to.
        EXPECT_GT(Dot(wound, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        if (c.closed) {
            // In a convex shape around the origin the centroid itself points outwards, so a
            // positive dot product means an outward face. For the flat shapes, which pass through
            // the origin, it would be zero, hence the closed flag.
            Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(Dot(wound, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
    EXPECT_GT(faces, 0);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and use
// characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshShape,
    ::testing::Values(
        PrimitiveCase{"Box", MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"Sphere", MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"Capsule", MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        PrimitiveCase{"Cylinder", MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        PrimitiveCase{"Cone", MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"Plane", MeshKind::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        PrimitiveCase{"Quad", MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, FlatPrimitivesFaceTheDocumentedWayWithTheTextureUpright) {
    for (const MeshVertex& v : BuildPrimitiveMesh(MeshKind::Plane).vertices)
        EXPECT_EQ(v.normal, Vec3::Up());
    for (const MeshVertex& v : BuildPrimitiveMesh(MeshKind::Quad).vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
        // A camera looking along +Z sees world -X on its right, so the texture's left edge
        // (u = 0) sits at +X and its top (v = 0) at +Y.
        EXPECT_FLOAT_EQ(v.uv.x, 0.5f - v.position.x);
        // y = 0.5 gives v = 0 and y = -0.5 gives v = 1, so image rows run down the quad.
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
    }
}

TEST(PrimitiveMesh, CapsAreTheFacesLookingUpAndDownAndTheSidesTheRest) {
    struct Case {
        MeshKind kind;
        bool caps;
    } cases[] = {{MeshKind::Box, true},      {MeshKind::Cylinder, true}, {MeshKind::Cone, true},
                 {MeshKind::Sphere, false},  {MeshKind::Capsule, false}, {MeshKind::Plane, false},
                 {MeshKind::Quad, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData mesh = BuildPrimitiveMesh(c.kind);
        EXPECT_EQ(HasCaps(c.kind), c.caps);
        // Each part is one unbroken run of indices, so a part can be drawn from the shared index
        // list by its first index and count.
        const IndexRange whole = PartRange(mesh, MeshPart::Whole);
        const IndexRange sides = PartRange(mesh, MeshPart::Sides);
        const IndexRange caps = PartRange(mesh, MeshPart::Caps);
        EXPECT_EQ(whole.first, 0u);
        EXPECT_EQ(whole.count, mesh.indices.size());
        EXPECT_EQ(sides.first, 0u);
        EXPECT_EQ(caps.first, sides.count) << "the parts follow each other";
        EXPECT_EQ(sides.count + caps.count, whole.count) << "and make up the whole";
        EXPECT_EQ(sides.count % 3, 0u);
        // A shape without caps has an empty caps range at the end, and its sides are the whole
        // mesh.
        EXPECT_EQ(caps.count > 0, c.caps);
        if (!c.caps) continue;
        // The absolute value lets the bottom cap, whose normal points down, pass too. The sides
        // below need not be vertical: a cone's slope is fine as long as it does not face straight
        // up or down.
        for (uint32_t i = caps.first; i < caps.first + caps.count; ++i)
            EXPECT_GT(std::abs(mesh.vertices[mesh.indices[i]].normal.y), 0.99f) << "cap index " << i;
        for (uint32_t i = 0; i < sides.count; ++i)
            EXPECT_LT(std::abs(mesh.vertices[mesh.indices[i]].normal.y), 0.99f) << "side index " << i;
    }
    // A Box's sides run v down their height: a texture tiled n times in v stacks n rows up them.
    const MeshData box = BuildPrimitiveMesh(MeshKind::Box);
    // Walking the index range instead of the vertex list leaves out the caps, where y is constant
    // and v cannot follow it.
    for (uint32_t i = 0; i < PartRange(box, MeshPart::Sides).count; ++i) {
        const MeshVertex& v = box.vertices[box.indices[i]];
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
    }
}

} // namespace
} // namespace engine
