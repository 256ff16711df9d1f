// The steering controller's run start, suspension and reset, and the adapters' own rules.

#include "MovementFixture.h"

#include "engine/input/TrackedTouches.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/CameraTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::InputScript;
using engine::Vec3;

// Drives the steering controller through scripted touches: an event is queued with InputScript, a
// frame is run, the adapter turns finger travel into a delta, and the controller turns the delta
// into a target x that the player follows. SteerRig supplies the player, the input object and one
// adapter; cases that need other set-ups build a bare MovementWorld. Each touch event is followed
// by a frame, since adapters read touches frame by frame. Run-start state such as
// runnerForwardValue and OnLevelStart is reached through the classes, not through an instance.
constexpr float kY = 400;
// Absolute tolerance for values derived from fractions of the screen width, where float rounding
// rules out exact equality.
constexpr float kEps = 1e-4f;

// A level whose story starts happy or unhappy.
class StoryLevel : public LevelInteraction<StoryLevel> {
    MS_COMPONENT(StoryLevel)
  public:
    // Set after AddComponent returns, so it has to be in place before the first input frame, which
    // is when the run start picks the walk.
    bool unhappy = false;
    [[nodiscard]] bool StartsRunUnhappy() const override { return unhappy; }
};

TEST(SteerRunStart, FirstInputStartsTheWalkTheLevelAsksForOnce) {
    struct Case {
        const char* what;
        bool hasLevel;
        bool unhappy;
        float walk;
    };
    const Case cases[] = {
        {"no level controller", false, false, PlayerController::kNormalWalk},
        {"a happy start", true, false, PlayerController::kNormalWalk},
        {"an unhappy start (the make-overs)", true, true, PlayerController::kSadWalk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteerRig rig;
        // Without a level object the normal walk is expected, the same as for a happy level, so
        // only an unhappy level changes it.
        if (c.hasLevel) rig.Make("Level")->AddComponent<StoryLevel>()->unhappy = c.unhappy;
        auto* rig3d = rig.Make("MainCamera")->AddComponent<CameraManagerRunner>();
        rig3d->changeOffsetOnStart = true;
        // Declared before the connections so that it is destroyed after them; their callbacks hold
        // a reference to it.
        std::vector<std::string> calls;
        engine::Connection hud = SteerController::OnLevelStart.Subscribe([&] { calls.push_back("hud"); });
        engine::Connection gone = SteerController::OnLevelStart.Subscribe([&] { calls.push_back("gone"); });
        engine::Connection finale = SteerController::OnLevelStart.Subscribe([&] { calls.push_back("finale"); });
        // Dropping the middle subscriber before the event shows that its neighbours are still
        // called, in subscription order.
        gone.Disconnect();

        rig.StartInput();
        InputScript::Down(0, W() / 2, kY);
        rig.Frames();
        EXPECT_TRUE(rig.steer->Once);
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, c.walk);
        EXPECT_TRUE(rig3d->IsSequenceRunning("OffsetGlide")) << "the camera rig heard the run start";
        EXPECT_EQ(calls, (std::vector<std::string>{"hud", "finale"}));

        // An ending stops the walk; more steering in the same scene does not start it again.
        rig.pc->SetWalktoIdle();
        InputScript::Move(0, W() * 0.7f, kY);
        rig.Frames(3);
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
        EXPECT_EQ(calls.size(), 2u) << "raised once per scene";
    }
}

TEST(SteerDirection, ADragToTheRightMovesThePlayerToTheRightOfTheScreen) {
    SteerRig rig;
    rig.Make("CameraTarget", rig.character)->AddComponent<CameraTarget>();
    engine::SceneObject* camera = rig.Make("MainCamera");
    camera->AddComponent<CameraManagerRunner>(); // Behind: looking down the track
    rig.StartInput();
    InputScript::Down(0, W() / 2, kY);
    rig.Frames();
    InputScript::Move(0, W() * 0.7f, kY);
    rig.Frames(3);
    ASSERT_NE(rig.X(), 0.0f);
    // Where the renderer draws the player: view space, +x to the right of the screen. The
    // camera stays behind the player, so look at the player from the centre line instead.
    camera->SetPosition({0, 6, -9});
    // No frame runs after this, so the camera runner cannot move the camera before the view matrix
    // is built.
    camera->LookAt({0, 3, 6});
    const Vec3 seen =
        engine::Mat4::View(camera->Position(), camera->Rotation()).TransformPoint(rig.player->Position());
    EXPECT_GT(seen.x, 0.0f) << "world x " << rig.X();
}

TEST(SteerRunStart, StartsWithoutPlayerLevelOrCamera) {
    MovementWorld world;
    auto* steer = world.Make("Player")->AddComponent<SteerController>();
    steer->m_MaxXPosition = 2;
    // The controller is called directly, with no adapter. The track is 2 x 2 = 4 units wide, so
    // 0.25 x 4 = 1.0; the 1.5 sensitivity of a real drag is not part of this step.
    steer->SetDeltaPosition(0.25f); // a quarter of the screen to the right
    EXPECT_TRUE(steer->Once) << "missing singletons are skipped";
    EXPECT_FLOAT_EQ(steer->m_TargetPosition, 1.0f) << "the screen's right is +x";
}

TEST(SteerPinning, LateralPositionIsPinnedEveryFrameOnlyInX) {
    // Spawned 1.7 off centre: x reads 0 before the test runs a frame of its own, while y and z
    // keep their spawn values.
    SteerRig rig(AdapterKind::Legacy, 3, {1.7f, 0.5f, 12});
    EXPECT_FLOAT_EQ(rig.X(), 0.0f) << "waiting on the centre line before the run";
    EXPECT_EQ(rig.player->Position().y, 0.5f);
    EXPECT_EQ(rig.player->Position().z, 12.0f);
    rig.player->SetPosition({0.4f, 2, 30}); // someone else moves it (a ride, a ramp)
    rig.Frames();
    EXPECT_EQ(rig.player->Position(), (Vec3{0, 2, 30}));
}

TEST(SteerStartPosition, TakenWhereThePlayerStandsOnItsFirstFrame) {
    MovementWorld world;
    engine::SceneObject* player = world.Make("Player");
    auto* steer = player->AddComponent<SteerController>();
    EXPECT_EQ(steer->m_StartPosition, (Vec3{0, 0, 0}));
    // The level manager places the player on the variant before its first frame.
    player->SetPosition({0, 1, 40});
    // The start position is captured in this first step, not in AddComponent, so a placement made
    // in between counts.
    world.rt.Step();
    EXPECT_EQ(steer->m_StartPosition, (Vec3{0, 1, 40}));
    player->SetPosition({0, 1, 75});
    // Goes back to the captured z of 40; moving the player to 75 after the first frame did not
    // change the start position.
    steer->ResetPlayer();
    EXPECT_EQ(player->Position(), (Vec3{0, 1, 40}));
}

TEST(SteerSuspension, DisableLeavesThePlayerAloneAndEnableResetsIt) {
    SteerRig rig(AdapterKind::Legacy, 3, {0, 0, 5});
    rig.StartInput();
    InputScript::Down(0, W() / 2, kY);
    rig.Frames();
    // A ninth of the width to the left: 1.5 x 1/9 x 6 units of track = 1 unit, hence -1.
    InputScript::Move(0, W() / 2 - W() / 9, kY);
    rig.Frames(2);
    ASSERT_NEAR(rig.X(), -1.0f, kEps);

    rig.steer->DisableSteerControl();
    EXPECT_FALSE(rig.input->ActiveSelf());
    EXPECT_TRUE(rig.steer->IgnoreInput);
    rig.player->SetPosition({-2, 0, 9}); // a ride carries the player
    rig.Frames(3);
    EXPECT_EQ(rig.player->Position(), (Vec3{-2, 0, 9})) << "suspended: not pinned";

    // The reset takes effect inside the call, before another frame. A target left at -1 would pull
    // the player off the centre line as soon as a finger steered again.
    rig.steer->EnableSteerControl();
    EXPECT_EQ(rig.player->Position(), (Vec3{0, 0, 5})) << "back on the start position";
    EXPECT_FLOAT_EQ(rig.steer->m_XPos, 0.0f);
    EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f);
    EXPECT_FALSE(rig.steer->m_HasInput);
    EXPECT_FALSE(rig.steer->IgnoreInput);
    EXPECT_TRUE(rig.input->ActiveSelf());
}

TEST(SteerSuspension, AFingerHeldThroughASuspensionMustLiftBeforeSteeringAgain) {
    SteerRig rig(AdapterKind::Legacy);
    rig.StartInput();
    InputScript::Down(0, W() / 2, kY);
    rig.Frames();
    rig.steer->DisableSteerControl();
    InputScript::Move(0, W() * 0.9f, kY); // the finger wanders during the ride
    rig.Frames(2);
    rig.steer->EnableSteerControl();
    // Measured from the old touch-down this would be 0.45 of the width: 1.5 x 0.45 x 6 = 4.05,
    // clamped to 3. Even the last 0.05 alone would give 0.45, so the expected 0 means the held
    // finger is ignored altogether.
    InputScript::Move(0, W() * 0.95f, kY);
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f) << "no jump measured from before the ride";
    InputScript::Up(0, W() * 0.95f, kY);
    rig.Frames();
    InputScript::Down(0, W() / 2, kY);
    rig.Frames();
    InputScript::Move(0, W() / 2 + W() / 9, kY);
    rig.Frames();
    EXPECT_NEAR(rig.steer->m_TargetPosition, 1.0f, kEps);
}

TEST(SteerAdapters, ASecondAdapterDestroysItsOwnObject) {
    for (AdapterKind kind : {AdapterKind::Legacy, AdapterKind::Tracked}) {
        SCOPED_TRACE(AdapterName(kind));
        SteerRig rig(kind);
        // The first adapter has to be awake and hold Instance before the second one arrives.
        rig.StartInput();
        engine::SceneObject* second = rig.Make("SecondInput");
        if (kind == AdapterKind::Legacy) {
            second->AddComponent<Inputmanager_SteerLegacy>();
            EXPECT_EQ(Inputmanager_SteerLegacy::Instance(), rig.adapter);
        } else {
            second->AddComponent<InputManager_Steer>();
            EXPECT_EQ(InputManager_Steer::Instance(), rig.adapter);
        }
        EXPECT_TRUE(second->IsDestroyed());
        // Another adapter on the same object is not a second instance.
        EXPECT_FALSE(rig.input->IsDestroyed());
    }
}

TEST(SteerAdapters, TrackedAdapterHoldsTrackedTouchesWhileEnabled) {
    SteerRig rig(AdapterKind::Tracked);
    EXPECT_FALSE(engine::TrackedTouches::IsEnabled());
    rig.StartInput();
    EXPECT_TRUE(engine::TrackedTouches::IsEnabled());
    rig.adapter->SetEnabled(false);
    rig.input->SetActive(false); // disabling twice must not release someone else's enable
    EXPECT_FALSE(engine::TrackedTouches::IsEnabled());
    engine::TrackedTouches::Enable(); // another user
    // The object becomes active with the adapter component still disabled, so the adapter takes
    // its enable only on the next line. Two users then hold tracked touches, and deactivating the
    // object gives back just one of them.
    rig.StartInput();
    rig.adapter->SetEnabled(true);
    rig.input->SetActive(false);
    EXPECT_TRUE(engine::TrackedTouches::IsEnabled()) << "the other user's enable survives";
}

TEST(SteerAdapters, NothingHappensWithoutASteerController) {
    MovementWorld world;
    auto* adapter = world.Make("SteerInput")->AddComponent<Inputmanager_SteerLegacy>();
    InputScript::Down(0, 100, kY);
    world.rt.Step();
    EXPECT_FALSE(adapter->m_HasInput) << "the touches are not even read";
}

} // namespace
} // namespace game::test
