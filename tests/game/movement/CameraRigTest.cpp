// The camera rig's framing (the two worked examples), smoothing with the z pinned, the glide to
// the after-play framing, one rig and one target per scene, and the small camera helpers.

#include "MovementFixture.h"

#include "engine/render/Camera.h"
#include "game/movement/CameraLayerCulling.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/CameraTarget.h"
#include "game/movement/FollowZOnly.h"
#include "game/movement/LerpCamFOV.h"
#include "game/movement/ScreenToCameraPos.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::Vec3;

// Runs small scenes frame by frame and checks where the camera ends up. In a CameraWorld a test
// moves the player, the CameraTarget marker under it gives the rig the point to frame, and the rig
// sets the camera's position and facing when a frame runs or ResetCamera is called. The rig and
// the marker types each keep the one in use in a static s_Instance, which is why duplicates have a
// test of their own. The helper tests use the plain MovementWorld, as they need no rig. Computed
// positions are compared within kEps because float sums are rarely exact.
constexpr float kEps = 1e-4f;

struct CameraWorld : MovementWorld {
    CameraWorld() {
        player = Make("Player");
        // The marker is a child of the player, so moving the player moves it and destroying the
        // player removes it.
        target = Make("CameraTarget", player)->AddComponent<CameraTarget>();
        camera = Make("MainCamera");
        rig = camera->AddComponent<CameraManagerRunner>();
    }
    /// Puts the player so that its top (the marker + (0, 1, 0)) is at `top`.
    void PlayerTopAt(Vec3 top) { player->SetPosition(top - Vec3{0, 1, 0}); }
    /// Where the camera looks, as a unit direction.
    Vec3 Facing() const { return camera->Forward(); }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraTarget* target = nullptr;
    CameraManagerRunner* rig = nullptr;
};

TEST(CameraRig, WorkedExamplesOfTheBehindAndLockedSidePresets) {
    struct Case {
        CameraAnglePreset preset;
        Vec3 playerTop;
        Vec3 camera;
        Vec3 lookAt;
    };
    // Behind adds (0, 5, -9) to the player's top for the camera and (0, 2, 6) for the look-at
    // point: (1, 1, 20) gives (1, 6, 11) and (1, 3, 26). Side adds (5, 5, -8) and (-0.5, 1, 2) to
    // (0, 1, 20), since the player's x of 1.5 is dropped.
    const Case cases[] = {
        {CameraAnglePreset::Behind, {1, 1, 20}, {1, 6, 11}, {1, 3, 26}},
        // Side is locked to the centre line: the player's x is ignored.
        {CameraAnglePreset::Side, {1.5f, 1, 20}, {5, 6, 12}, {-0.5f, 2, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        // A new world for each case, so no camera position carries over from the one before.
        CameraWorld w;
        w.rig->m_CameraAnglePreset = c.preset;
        w.PlayerTopAt(c.playerTop);
        w.rt.Step();
        EXPECT_TRUE(engine::ApproxEqual(w.camera->Position(), c.camera, kEps))
            << w.camera->Position().x << "," << w.camera->Position().y << "," << w.camera->Position().z;
        // Only the direction can be read back from the camera, not the distance to the look-at
        // point, so the expected vector is brought to unit length.
        EXPECT_TRUE(engine::ApproxEqual(w.Facing(), (c.lookAt - c.camera).Normalized(), kEps));
    }
}

TEST(CameraRig, ExtraOffsetsLockAndTheFallbackPlayerPoint) {
    CameraWorld w;
    w.rig->m_Offset = {0, 1, -1};
    w.rig->m_LookAtOffset = {0, -1, 0};
    w.rig->m_LockCameraPosition = true; // Behind, but locked by the rig's own flag
    w.PlayerTopAt({2, 1, 10});
    w.rig->ResetCamera();
    // Behind's offset (0, 5, -9) plus the extra (0, 1, -1) makes (0, 6, -10). The lock turns the
    // top (2, 1, 10) into (0, 1, 10), which gives (0, 7, 0). The look-at offset becomes (0, 1, 6),
    // so the camera looks at (0, 2, 16).
    EXPECT_TRUE(engine::ApproxEqual(w.camera->Position(), Vec3{0, 7, 0}, kEps));
    EXPECT_TRUE(engine::ApproxEqual(w.Facing(), (Vec3{0, 2, 16} - Vec3{0, 7, 0}).Normalized(), kEps));

    engine::Destroy(w.player); // no camera target: the rig frames (0, 1, 0)
    w.rt.Step();
    // The extra offset still applies to the fallback point: (0, 1, 0) + (0, 6, -10) = (0, 7, -10).
    EXPECT_TRUE(engine::ApproxEqual(w.camera->Position(), Vec3{0, 7, -10}, kEps));
}

TEST(CameraRig, SmoothingFollowsSidewaysOverFramesButNeverLagsInZ) {
    CameraWorld w;
    w.rig->m_SmoothCameraFollow = true; // strength 10 at 60 fps: k = 1/6
    w.PlayerTopAt({0, 1, 0});
    // Puts the camera at its framing at once, so the smoothing below starts from x = 0 with no gap
    // left over.
    w.rig->ResetCamera();
    const Vec3 o = w.rig->CameraOffset();
    float previousGap = 1;
    for (int frame = 1; frame <= 40; ++frame) {
        const Vec3 top{1, 1, 0.2f * frame}; // a step to the right, then running on
        w.PlayerTopAt(top);
        w.rt.Step();
        const Vec3 cam = w.camera->Position();
        // Smoothed like x, z would already trail by 0.2 - 0.2 / 6, about 0.17, on the first frame.
        ASSERT_NEAR(cam.z, top.z + o.z, 1e-5f) << "frame " << frame;
        // Each frame closes a sixth of what is left, so the gap is (5/6)^frame: 0.83 after one
        // frame and about 0.0007 after 40, well under the final bound.
        const float gap = 1 - cam.x;
        if (frame == 1) {
            EXPECT_NEAR(cam.x, 1.0f / 6.0f, kEps);
        }
        EXPECT_LT(gap, previousGap) << "frame " << frame;
        EXPECT_GT(gap, 0.0f) << "eases, never snaps";
        previousGap = gap;
    }
    EXPECT_LT(previousGap, 0.01f) << "caught up after 40 frames";
}

TEST(CameraRig, GlideToTheAfterPlayFramingMovesOnlyZ) {
    CameraWorld w;
    w.rig->m_Offset = {0.5f, 0.5f, 1};
    w.rig->m_LookAtOffset = {0, 0, 2};
    // The 9s in x and y differ from the current offsets on purpose: if the glide copied more than
    // z, they would show up in the final comparison.
    w.rig->offsetAfterPlay = {9, 9, -3};
    w.rig->lookAtOffsetAfterPlay = {9, 9, 6};

    w.rig->OnLevelStart(); // changeOffsetOnStart is false
    w.rt.RunSeconds(2);
    EXPECT_EQ(w.rig->m_Offset, (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(w.rig->m_LookAtOffset, (Vec3{0, 0, 2}));

    w.rig->changeOffsetOnStart = true;
    w.rig->OnLevelStart();
    w.rt.RunFrames(36); // 0.6 s: halfway
    // Halfway from 1 to -3 is -1, and for the look-at offset halfway from 2 to 6 is 4.
    EXPECT_NEAR(w.rig->m_Offset.z, -1.0f, 0.15f);
    EXPECT_NEAR(w.rig->m_LookAtOffset.z, 4.0f, 0.15f);
    EXPECT_GT(w.rig->m_Offset.z, -3.0f);
    // 36 + 40 = 76 frames, just past the 72 frames of a 1.2 s glide, so the glide has ended and
    // its last step has landed on the target exactly.
    w.rt.RunFrames(40);
    EXPECT_EQ(w.rig->m_Offset, (Vec3{0.5f, 0.5f, -3})) << "z exactly on target, x and y untouched";
    EXPECT_EQ(w.rig->m_LookAtOffset, (Vec3{0, 0, 6}));
    EXPECT_FALSE(w.rig->IsSequenceRunning("OffsetGlide"));
}

TEST(CameraRig, ASecondRigOrTargetDestroysItsOwnObject) {
    CameraWorld w;
    engine::SceneObject* second = w.Make("SecondCamera");
    // The object sleeps while the rig is added, so the duplicate is found when the object is
    // enabled. The second marker below is added to an active object instead.
    second->SetActive(false);
    second->AddComponent<CameraManagerRunner>();
    second->SetActive(true); // enabled in the same scene
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(CameraManagerRunner::s_Instance.Get(), w.rig);

    // Re-enabling the rig in use keeps it.
    w.rig->SetEnabled(false);
    // The rig finds itself in s_Instance here and must not take that for a second rig.
    w.rig->SetEnabled(true);
    EXPECT_FALSE(w.camera->IsDestroyed());

    // Made as a child of the player, so the test can tell destroying the marker's own object from
    // destroying its parent.
    engine::SceneObject* marker = w.Make("SecondTarget", w.player);
    marker->AddComponent<CameraTarget>();
    EXPECT_TRUE(marker->IsDestroyed());
    EXPECT_FALSE(w.player->IsDestroyed()) << "only the marker object goes";
    EXPECT_EQ(CameraTarget::s_Instance.Get(), w.target);

    // Once the first rig is gone, a new one takes over.
    engine::Destroy(w.camera);
    engine::SceneObject* third = w.Make("ThirdCamera");
    auto* rig3 = third->AddComponent<CameraManagerRunner>();
    EXPECT_FALSE(third->IsDestroyed());
    EXPECT_EQ(CameraManagerRunner::s_Instance.Get(), rig3);
}

TEST(CameraRig, DisabledRigStopsPlacingTheCamera) {
    CameraWorld w;
    w.PlayerTopAt({0, 1, 5});
    w.rt.Step();
    // The position set next holds only because a disabled rig does not place the camera, even
    // though the player then moves from z 5 to z 50.
    w.rig->SetEnabled(false); // an ending takes the camera over
    w.camera->SetPosition({3, 3, 3});
    w.PlayerTopAt({0, 1, 50});
    w.rt.RunFrames(3);
    EXPECT_EQ(w.camera->Position(), (Vec3{3, 3, 3}));
}

TEST(CameraHelpers, FollowZOnlyStopsAtItsThreshold) {
    MovementWorld w;
    engine::SceneObject* followed = w.Make("Player");
    engine::SceneObject* self = w.Make("Follower");
    self->SetPosition({2, 3, 0});
    auto* follow = self->AddComponent<FollowZOnly>();
    follow->target = followed;
    follow->followSpeed = 6; // 0.1 of the gap per frame
    follow->Z_FinishThreshold = 10;
    followed->SetPosition({-4, 9, 20});
    w.rt.Step();
    EXPECT_TRUE(engine::ApproxEqual(self->Position(), Vec3{2, 3, 2}, kEps)) << "only z follows";
    // The first step covers 0.1 of the gap of 20, so z becomes 2. After n frames z is 20 * (1 -
    // 0.9^n): about 9.4 after six and 10.4 after seven, where it stops. The rest of the 60 frames
    // must not move it.
    w.rt.RunFrames(60);
    const float stoppedAt = self->Position().z;
    EXPECT_GE(stoppedAt, 10.0f);
    EXPECT_LT(stoppedAt, 12.1f) << "it stops on the first frame at or past the threshold";
    // A target much farther away must not start the follower again.
    followed->SetPosition({0, 0, 100});
    w.rt.RunFrames(10);
    EXPECT_EQ(self->Position().z, stoppedAt);
}

TEST(CameraHelpers, ScreenToCameraPosTakesTheTargetsXAndYWhenEnabled) {
    MovementWorld w;
    engine::SceneObject* anchor = w.Make("Anchor");
    anchor->SetPosition({4, 5, 6});
    engine::SceneObject* self = w.Make("Pinned");
    // Kept inactive until the target is set, because the position is taken at the moment of
    // enabling. No frame is run before the check.
    self->SetActive(false);
    self->SetPosition({0, 0, -7});
    self->AddComponent<ScreenToCameraPos>()->target = anchor;
    self->SetActive(true);
    // x and y come from the anchor, while the object keeps its own z of -7.
    EXPECT_EQ(self->Position(), (Vec3{4, 5, -7}));
}

TEST(CameraHelpers, LerpCamFOVWaitsZoomsAndReportsOnce) {
    MovementWorld w;
    engine::SceneObject* o = w.Make("Camera");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->fieldOfView = 70;
    auto* zoom = o->AddComponent<LerpCamFOV>();
    zoom->initFOV = 40;
    zoom->targetFOV = 60;
    zoom->initialWait = 0.5f;
    zoom->timeToLerp = 1;
    int started = 0, reached = 0;
    zoom->OnLerpStart.AddListener([&] { ++started; });
    zoom->OnReachTarget.AddListener([&] { ++reached; });
    w.rt.Step(); // first frame: reset and wait
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    // Still inside the 0.5 s wait, so the view stays at initFOV, not at the 70 the camera began
    // with.
    w.rt.RunSeconds(0.4);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    // Now about 1.1 s in, so 0.6 s of the one-second zoom has passed. An even pace from 40 to 60
    // would be near 52, inside the bounds below.
    w.rt.RunSeconds(0.2 + 0.5);
    EXPECT_EQ(started, 1);
    EXPECT_GT(cam->fieldOfView, 45);
    EXPECT_LT(cam->fieldOfView, 55);
    w.rt.RunSeconds(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    EXPECT_EQ(reached, 1);
    // Reaching the target clears the flag and the progress, so the zoom can be started again, as
    // the next step does.
    EXPECT_FALSE(zoom->AllowLerp);
    EXPECT_FLOAT_EQ(zoom->t, 0);

    // Disabled while waiting: reset, and the pending zoom does not start behind its back.
    zoom->InitializeLerp();
    zoom->SetEnabled(false);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    // Twice the initial wait, so a zoom left pending would have begun by now and raised started to
    // 2.
    w.rt.RunSeconds(1);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(zoom->AllowLerp);
}

TEST(CameraHelpers, LerpCamFOVOnEnableZoomsOnceAndTellsTheScene) {
    MovementWorld w;
    engine::SceneObject* o = w.Make("Camera");
    // Inactive until the settings and listeners are in place; otherwise the enable event would
    // fire before anyone listens.
    o->SetActive(false);
    auto* cam = o->AddComponent<engine::Camera>();
    auto* zoom = o->AddComponent<LerpCamFOV>();
    zoom->LerpOnEnable = true;
    zoom->initFOV = 50;
    zoom->targetFOV = 30;
    zoom->timeToLerp = 0; // at once, no division by zero
    int enabled = 0, started = 0, reached = 0;
    zoom->OnObjectEnable.AddListener([&] { ++enabled; });
    zoom->OnLerpStart.AddListener([&] { ++started; });
    zoom->OnReachTarget.AddListener([&] { ++reached; });
    o->SetActive(true);
    EXPECT_EQ(enabled, 1);
    // Enabling alone sets initFOV, before any frame has run.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    w.rt.RunFrames(5);
    EXPECT_EQ(started, 1) << "the enable and the first frame ask together: one zoom";
    EXPECT_EQ(reached, 1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
}

TEST(CameraHelpers, LayerCullingLimitsLayerEightTo40Units) {
    MovementWorld w;
    engine::SceneObject* o = w.Make("Camera");
    auto* cam = o->AddComponent<engine::Camera>();
    auto* culling = o->AddComponent<CameraLayerCulling>();
    // Set before the first frame, as that is when the distances reach the camera.
    culling->distances[3] = 15; // scene data for another layer is kept
    w.rt.Step();
    // Goes through all 32 layers, so a limit that ends up on a wrong layer is caught as well: 40
    // on layer 8, 15 on layer 3 and 0 elsewhere.
    for (int layer = 0; layer < 32; ++layer) {
        const float expected = layer == 8 ? 40.0f : layer == 3 ? 15.0f : 0.0f;
        EXPECT_FLOAT_EQ(cam->layerCullDistances[static_cast<size_t>(layer)], expected) << "layer " << layer;
    }
}

} // namespace
} // namespace game::test
