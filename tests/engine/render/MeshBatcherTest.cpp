/*
 * Feeds hand-made mesh lists to a MeshBatcher and checks how it culls, groups and orders them. A
 * test fills meshes, may adjust the camera's cull distances, then calls Build() and reads three
 * results: the batches, the instance array they index into, and the culled count. The
 * view-projection matrix is made in the constructor, so a test that moves the camera or changes
 * its planes must compute it again before Build().
 */
#include "engine/render/MeshBatcher.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Handed to Build() as the texture id that replaces -1, the id of a draw with no texture.
constexpr int kWhite = 0;

// A camera at the origin looking along +Z, as the game's track camera roughly does.
class MeshBatcherTest : public ::testing::Test {
  protected:
    // farZ must be set before the matrix is built, because Perspective takes it by value here. The
    // projection stands on the left, so a point is moved into camera space first and projected
    // second.
    MeshBatcherTest() {
        camera.position = {0, 0, 0};
        camera.farZ = 1000;
        viewProjection = Mat4::Perspective(camera.fovY, 9.0f / 16.0f, camera.nearZ, camera.farZ) *
                         Mat4::View(camera.position, camera.rotation);
    }

    static MeshDraw At(Vec3 p, MeshKind kind = MeshKind::Box, int texture = -1, float alpha = 1,
                       int layer = 0) {
        MeshDraw d;
        d.mesh = kind;
        d.world = Mat4::Translation(p);
        d.textureId = texture;
        d.color.a = alpha;
        d.layer = layer;
        return d;
    }

    void Build() { batcher.Build(meshes, camera, viewProjection, kWhite); }

    CameraView camera;
    Mat4 viewProjection;
    std::vector<MeshDraw> meshes;
    MeshBatcher batcher;
};

TEST_F(MeshBatcherTest, TheCapsAndTheSidesOfAShapeAreBatchesOfTheirOwn) {
    // Two stacks of notes and a plain box, all white: caps, sides and wholes do not mix.
    const MeshPart parts[] = {MeshPart::Caps, MeshPart::Sides, MeshPart::Whole, MeshPart::Sides, MeshPart::Caps};
    // The parts are interleaved in the list, so three batches can come out only if equal parts are
    // gathered from across it.
    for (int i = 0; i < 5; ++i) {
        meshes.push_back(At({static_cast<float>(i % 3) - 1, 0, 10}));
        meshes.back().part = parts[i];
    }
    Build();
    ASSERT_EQ(batcher.Batches().size(), 3u);
    int seen[kMeshPartCount] = {};
    // Summing per part keeps the check independent of the order in which the parts' batches come.
    for (const MeshBatch& b : batcher.Batches()) seen[static_cast<int>(b.part)] += b.instanceCount;
    EXPECT_EQ(seen[static_cast<int>(MeshPart::Whole)], 1);
    EXPECT_EQ(seen[static_cast<int>(MeshPart::Caps)], 2);
    EXPECT_EQ(seen[static_cast<int>(MeshPart::Sides)], 2);
}

TEST_F(MeshBatcherTest, GroupsALevelOfTwoThousandIntoOneBatchPerMeshAndTexture) {
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder};
    // The texture changes after each run of three kinds, so kinds and textures cross fully: 3 x 2
    // = 6 batches. The last z is 10 + 1999 * 0.2 = 409.8, short of the far plane at 1000, so
    // nothing may be culled.
    for (int i = 0; i < 2000; ++i)
        meshes.push_back(At({(i % 7 - 3) * 0.5f, 0, 10.0f + i * 0.2f}, kinds[i % 3], (i / 3) % 2 ? 1 : -1));
    Build();
    EXPECT_EQ(batcher.CulledCount(), 0);
    ASSERT_EQ(batcher.Batches().size(), 6u);
    int total = 0;
    for (size_t i = 0; i < batcher.Batches().size(); ++i) {
        const MeshBatch& b = batcher.Batches()[i];
        // Batches lie end to end in the instance array: each starts at the sum of the counts
        // before it, with no gap or overlap.
        EXPECT_EQ(b.firstInstance, total);
        total += b.instanceCount;
        EXPECT_FALSE(b.transparent);
        if (i > 0) {
            const MeshBatch& prev = batcher.Batches()[i - 1];
            // Strictly ascending by mesh and then texture, which also rules out two batches for
            // the same pair.
            EXPECT_TRUE(prev.mesh < b.mesh || (prev.mesh == b.mesh && prev.textureId < b.textureId));
        }
    }
    EXPECT_EQ(total, 2000);
    EXPECT_EQ(batcher.Instances().size(), 2000u);
    EXPECT_EQ(batcher.Batches()[0].textureId, kWhite); // -1 became the white texture
}

TEST_F(MeshBatcherTest, LayerDistancesCullOnlyTheirLayerAndZeroMeansTheFarPlane) {
    camera.layerCullDistances[8] = 40;
    meshes = {At({0, 0, 30}, MeshKind::Box, -1, 1, 8), At({0, 0, 50}, MeshKind::Box, -1, 1, 8),
              At({0, 0, 50}, MeshKind::Box, -1, 1, 0), At({0, 0, 900}, MeshKind::Box, -1, 1, 3),
              At({0, 0, 1200}, MeshKind::Box, -1, 1, 3)};
    Build();
    EXPECT_EQ(batcher.CulledCount(), 2); // layer 8 at 50, and the one past the far plane
    ASSERT_EQ(batcher.Instances().size(), 3u);
    std::vector<float> zs;
    // world is column-major, so element 14 is the z translation.
    for (const MeshInstance& inst : batcher.Instances())
        zs.push_back(inst.world[14]);
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<float>{30, 50, 900}));
}

TEST_F(MeshBatcherTest, CullsWhatIsOutsideTheViewButKeepsWhatPokesIntoIt) {
    // The centre is 3 units behind the camera, but the box is 10 deep and its front reaches z = -3
    // + 5 = 2. A test of the centre alone would drop it.
    MeshDraw bigBehind = At({0, 0, -3});
    bigBehind.world = Mat4::TRS({0, 0, -3}, Quat::Identity(), {10, 10, 10}); // reaches past the camera
    meshes = {At({0, 0, -10}), At({200, 0, 10}), At({0, -200, 10}), bigBehind, At({0, 0, 10})};
    Build();
    EXPECT_EQ(batcher.CulledCount(), 3);
    EXPECT_EQ(batcher.Instances().size(), 2u);
}

TEST_F(MeshBatcherTest, TransparentMeshesComeLastFarToNear) {
    // Blending needs farther surfaces drawn first, so the list is deliberately out of depth order.
    // Merging the box at 10 with the other boxes would draw it before the sphere behind it.
    meshes = {At({0, 0, 10}, MeshKind::Box, -1, 0.5f),
              At({0, 0, 30}, MeshKind::Box, -1, 0.5f),
              At({0, 0, 20}, MeshKind::Sphere, -1, 0.5f),
              At({0, 0, 5}),
              At({0, 0, 40}, MeshKind::Box, -1, 0.5f),
              At({0, 0, 15}, MeshKind::Box, -1, 0.0f)}; // invisible: neither drawn nor culled
    Build();
    EXPECT_EQ(batcher.CulledCount(), 0);
    const auto& b = batcher.Batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_FALSE(b[0].transparent);
    // 40 and 30 are neighbours in depth and share a mesh: one draw; the sphere at 20 splits.
    EXPECT_TRUE(b[1].transparent);
    EXPECT_EQ(b[1].mesh, MeshKind::Box);
    EXPECT_EQ(b[1].instanceCount, 2);
    EXPECT_EQ(b[2].mesh, MeshKind::Sphere);
    EXPECT_EQ(b[3].mesh, MeshKind::Box);
    const auto& inst = batcher.Instances();
    // Order inside a batch matters as well, since the instances of one draw blend in array order.
    EXPECT_EQ(inst[b[1].firstInstance].world[14], 40);
    EXPECT_EQ(inst[b[1].firstInstance + 1].world[14], 30);
    EXPECT_EQ(inst[b[3].firstInstance].world[14], 10);
}

TEST_F(MeshBatcherTest, InstanceCarriesColourTilingAndUnlit) {
    MeshDraw d = At({1, 2, 10});
    d.color = {0.1f, 0.2f, 0.3f, 1};
    d.textureScale = {4, 2};
    d.unlit = true;
    meshes = {d};
    Build();
    ASSERT_EQ(batcher.Instances().size(), 1u);
    // The translation sits in world[12] to world[14]. params packs the tiling into its first two
    // slots and the unlit flag, as 1, into the third.
    const MeshInstance& i = batcher.Instances()[0];
    EXPECT_EQ(i.world[12], 1);
    EXPECT_EQ(i.world[13], 2);
    EXPECT_FLOAT_EQ(i.color[2], 0.3f);
    EXPECT_EQ(i.params[0], 4);
    EXPECT_EQ(i.params[1], 2);
    EXPECT_EQ(i.params[2], 1);
}

} // namespace
} // namespace engine
