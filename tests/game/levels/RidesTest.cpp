// The rides every level can carry: the escalator, the rocket and the balloons of an ending.

#include "LevelSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/core/SettingsController.h"
#include "game/interaction/Balloon.h"
#include "game/interaction/BalloonController.h"
#include "game/interaction/ConstantMover.h"
#include "game/interaction/EscalatorInteractionController.h"
#include "game/interaction/EscalatorLaunch.h"
#include "game/interaction/RideHelpers.h"
#include "game/interaction/RocketInteractionController.h"
#include "game/interaction/RocketLaunch.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/LevelStage.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/SteerController.h"
#include "game/movement/runnerController.h"
#include "game/services/Data_GF.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec3;

/// The level being played, for its outcome latch.
class RideTestLevel : public LevelInteraction<RideTestLevel> {
    MS_COMPONENT(RideTestLevel)
};
MS_REGISTER(RideTestLevel) { r.MS_STATIC(_instance); }

/// The player as the rigs ship it: steering on the root (with its mover to the centre line), the
/// locomotion and both ride controllers on the character, a visible model under it.
class RideFixture : public LevelSceneFixture {
  protected:
    // Adds to the root, player, pc and meter that the base fixture already holds. The two frames
    // at the end let the new components run before a test body touches them.
    RideFixture() {
        // Several tests count haptic pulses. The setting is static, so it is set here rather than
        // inherited from whatever ran before.
        SettingsController::isVibrationOn = true;
        engine::Scene& s = Active();
        centre = s.CreateObject("CentreLine");
        steer = root->AddComponent<SteerController>();
        // The positions passed to RunAt in these tests lie between -1.8 and 1.5, inside this
        // limit.
        steer->m_MaxXPosition = 2;
        mover = root->AddComponent<MovetoTargetGeneric>();
        mover->target = centre;
        // Starts disabled, so a test can read an enabled mover as the sign that the glide to the
        // centre is under way.
        mover->SetEnabled(false);
        runner = player->AddComponent<runnerController>();
        runner->followGround = false;
        pc->runnerController = runner;
        escalator = player->AddComponent<EscalatorInteractionController>();
        rocket = player->AddComponent<RocketInteractionController>();
        model = s.CreateObject("Visuals", player);
        auto* figure = s.CreateObject("Figure", model);
        // The animator sits below the model, so a copy of the model brings its own, which the
        // rocket test looks up with AnimatorOf.
        figure->AddComponent<engine::Animator>()->SetController(test::Controller("Run", {}, {"Run"}));
        rocket->PlayerWalking = model;
        // Only a name here. The rocket test reads it back from the animator of the copied model.
        rocket->RocketRideAnimatorController = "rides_RocketRider";
        Frames(2);
    }

    /// Starts the run and steers the runner to `x`.
    void RunAt(float x) {
        pc->SetWalktoNormal();
        // Only x is replaced. Keeping z lets a test that loops call this again without sending the
        // runner back to the start.
        root->SetPosition({x, 0, root->Position().z});
        // Current and target place are both set to the root's new x, so the steering has no
        // distance left to cover and the runner stays at x.
        steer->m_XPos = x;
        steer->m_TargetPosition = x;
    }

    // Puts an offer at `z` and keeps its objects in `board` and `platform`. A later AddEscalator
    // or AddRocket call overwrites `board`, so compare positions before adding the next ride.
    EscalatorLaunch* AddEscalator(float z) {
        engine::SceneObject* offer = AddTrigger("Escalator", z);
        auto* launch = offer->AddComponent<EscalatorLaunch>();
        board = Active().CreateObject("Board");
        // Lies off the centre line and beyond the offer. For an offer at z 10 that is (0.5, 0,
        // 11), so a boarding that missed either axis would fail the position check.
        board->SetPosition({0.5f, 0, z + 1});
        platform = Active().CreateObject("Escalator");
        // The asset check demands an inactive platform, and the climb test takes its activation as
        // proof that the ride began.
        platform->SetActive(false);
        launch->PlayerBoardPosition = board;
        launch->EscalatorPlatform = platform;
        return launch;
    }

    // Builds the flight as a small tree: RocketFlight holds the animated Rocket, which holds the
    // seat and the mesh. What the ride must switch on starts inactive. `landX` moves the landing
    // place sideways, so tests can land off the centre line.
    RocketLaunch* AddRocket(float z, float landX = 0) {
        engine::Scene& s = Active();
        engine::SceneObject* offer = AddTrigger("Rocket", z);
        auto* launch = offer->AddComponent<RocketLaunch>();
        board = s.CreateObject("RocketBoard");
        board->SetPosition({0, 0, z + 1});
        flight = s.CreateObject("RocketFlight");
        engine::SceneObject* body = s.CreateObject("Rocket", flight);
        flightAnimator = body->AddComponent<engine::Animator>();
        // With a second state, "Ready", beside the flight state, the IsInState check in the flight
        // test can tell a started flight from a waiting one.
        flightAnimator->SetController(test::Controller("Flight", {}, {"Ready", RocketLaunch::kFlightState}));
        seat = s.CreateObject("Seat", body);
        mesh = s.CreateObject("RocketMesh", body);
        // Hides the whole tree at once, seat and mesh included. The asset check reports a flight
        // that is active.
        flight->SetActive(false);
        cam = s.CreateObject("FlightCamera");
        cam->AddComponent<engine::Camera>();
        cam->SetActive(false);
        land = s.CreateObject("LandPad");
        land->SetActive(false);
        landAt = s.CreateObject("LandAt");
        // Forty units past the offer and 0.3 up, so the landing place cannot be mistaken for the
        // boarding place one unit past it.
        landAt->SetPosition({landX, 0.3f, z + 40});
        puff = s.CreateObject("Puff");
        puff->SetActive(false);
        launch->PlayerBoardPosition = board;
        launch->RocketFlight = flight;
        launch->RocketFlightAnimator = flightAnimator;
        launch->RocketFlightParent = seat;
        launch->RocketMesh = mesh;
        launch->RocketFlightAnim = cam;
        launch->LandPlatform = land;
        launch->PlayerLandPosition = landAt;
        launch->LandPuffParticles = puff;
        return launch;
    }

    /// The ad was watched: the reward dispatch hands over the pending reward.
    static void AdWatched() { Data_GF::RewardedAdWatched(); }

    // Plain pointers into the test's scene. Those below `model` stay null until AddEscalator or
    // AddRocket fills them, and they show the most recent call only. Both helpers write `board`.
    engine::SceneObject* centre = nullptr;
    SteerController* steer = nullptr;
    MovetoTargetGeneric* mover = nullptr;
    runnerController* runner = nullptr;
    EscalatorInteractionController* escalator = nullptr;
    RocketInteractionController* rocket = nullptr;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* platform = nullptr;
    engine::SceneObject* flight = nullptr;
    engine::Animator* flightAnimator = nullptr;
    engine::SceneObject* seat = nullptr;
    engine::SceneObject* mesh = nullptr;
    engine::SceneObject* cam = nullptr;
    engine::SceneObject* land = nullptr;
    engine::SceneObject* landAt = nullptr;
    engine::SceneObject* puff = nullptr;
};

// Expects one value in all three gaits. It suits the climb, which sets them alike, and the end of
// a climb, where the single saved speed goes into all three.
void ExpectSpeeds(const runnerController& r, float v) {
    EXPECT_FLOAT_EQ(r.freeSpeed.walkSpeed, v);
    EXPECT_FLOAT_EQ(r.freeSpeed.runSpeed, v);
    EXPECT_FLOAT_EQ(r.freeSpeed.sprintSpeed, v);
}

// [SECTION] Escalator

TEST_F(RideFixture, AnOfferIsUsedUpAndAsksForItsAdEvenWithoutAnAdsManager) {
    // Both rides share the pass: touch the offer, see it disappear, see the matching ad requested.
    // No reward is handed over here, so neither ride may start.
    for (const char* tag : {"Escalator", "Rocket"}) {
        SCOPED_TRACE(tag);
        // Reset to an unrelated type on each pass, so the value checked below must have been
        // written by the offer just touched.
        Data_GF::RewardAdType = RewardedAdType::Wings;
        // Measured from where the player is now. The second offer must lie ahead of the spot where
        // the first pass ended.
        const float z = player->Position().z + 5;
        engine::SceneObject* offer = std::string(tag) == "Escalator" ? &AddEscalator(z)->GetObject()
                                                                     : &AddRocket(z)->GetObject();
        WalkTo(z);
        EXPECT_FALSE(offer->ActiveSelf());
        EXPECT_EQ(Data_GF::RewardAdType,
                  std::string(tag) == "Escalator" ? RewardedAdType::Escalator : RewardedAdType::Rocket);
        EXPECT_FALSE(escalator->isClimbing);
        EXPECT_FALSE(rocket->isFlying);
    }
    // The rocket pass leaves `platform` alone, so it still points to the escalator's platform and
    // can be compared after the loop.
    EXPECT_EQ(escalator->currentEscalatorLaunch->EscalatorPlatform.Get(), platform);
    EXPECT_FALSE(platform->ActiveSelf()) << "without the reward the player runs on";
}

// Follows one climb in order: offer, reward, boarding, the magnet trigger at the top, the glide to
// the centre and the return to the run. Each stage is checked before time moves on, because later
// stages undo what earlier ones set.
TEST_F(RideFixture, TheClimbBoardsSlowlyWithoutSteeringAndTheTopGivesTheMagnetTheSpeedAndTheSteeringBack) {
    RunAt(1.5f);
    // Three different speeds show which one is saved. The checks expect the walk speed, 4.5, and
    // at the top it is written to all three gaits, so 5.0 and 5.5 do not come back.
    runner->freeSpeed = {4.5f, 5.0f, 5.5f};
    // UpdateSlider takes a change, not a level. Passing the gap to the current reading puts the
    // meter on 0.7 whatever it was before, high enough for the happy walk checked at the end.
    meter->UpdateSlider(0.7f - Meter());
    AddEscalator(10);
    WalkTo(10);
    AdWatched();
    EXPECT_TRUE(escalator->isClimbing);
    EXPECT_TRUE(steer->IgnoreInput);
    ExpectSpeeds(*runner, escalator->ClimbSpeed);
    EXPECT_FLOAT_EQ(escalator->normalPlayerSpeed, 4.5f);
    EXPECT_TRUE(platform->ActiveSelf());
    // The board is at x 0.5 while the player's local x is 0, so the half unit has to come from the
    // parent. The steering can then carry on from there.
    EXPECT_EQ(player->Position(), board->Position());
    EXPECT_FLOAT_EQ(player->LocalPosition().x, 0) << "the steering object carries the lateral place";
    // No pulse comes with the reward itself. The first one follows within the next tenth of a
    // second.
    EXPECT_EQ(haptics->Count(engine::HapticKind::LightImpact), 0);
    Seconds(0.1);
    EXPECT_EQ(haptics->Count(engine::HapticKind::LightImpact), 1);

    // The top: the magnet at once, then the glide to the centre, then the run.
    AddTrigger("FreeMagnet", player->Position().z + 2);
    WalkTo(player->Position().z + 2);
    EXPECT_TRUE(PlayerInteractionController::MagnetActive);
    Seconds(0.1);
    EXPECT_TRUE(mover->IsEnabled()) << "led to the centre line";
    EXPECT_FLOAT_EQ(mover->timeToLerp, EscalatorInteractionController::kCentreTime);
    // The climb speed must last through the glide. Giving the run back now would speed the player
    // up before it reaches the centre line.
    ExpectSpeeds(*runner, escalator->ClimbSpeed);
    // Together with the 0.1 seconds above this makes 0.65 seconds since the trigger, by which time
    // the glide must have ended.
    Seconds(0.55);
    ExpectSpeeds(*runner, 4.5f);
    EXPECT_FALSE(steer->IgnoreInput);
    EXPECT_FALSE(mover->IsEnabled());
    // The glide borrows the steering's mover and gives it its own lerp time. The usual time has to
    // be put back, or later moves would run at the glide's pace.
    EXPECT_FLOAT_EQ(mover->timeToLerp, EscalatorInteractionController::kSteerLerpTime);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kHappyWalk) << "the gait follows the meter";
    EXPECT_FALSE(escalator->isClimbing);
}

// The same trigger ends a climb and can also be met on a plain run. Without a climb, the steps
// that undo one must be skipped, since no speed was saved.
TEST_F(RideFixture, FreeMagnetWithoutAClimbOnlyGrantsTheMagnetAndTheRunnerKeepsRunning) {
    RunAt(-1.0f);
    runner->freeSpeed = {4.5f, 5.0f, 5.5f};
    AddTrigger("FreeMagnet", 6);
    WalkTo(6);
    // Longer than the 0.65 seconds that the end of a climb takes, so a glide or speed change
    // started by mistake would have shown by now.
    Seconds(1.0);
    EXPECT_TRUE(PlayerInteractionController::MagnetActive);
    EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, 4.5f) << "no climb speed to undo: not 0, the unsaved speed";
    // Walk and sprint still differ, which shows that the three speeds were not flattened into one.
    EXPECT_FLOAT_EQ(runner->freeSpeed.sprintSpeed, 5.5f);
    EXPECT_FALSE(steer->IgnoreInput) << "steering stays with the player";
    EXPECT_FALSE(mover->IsEnabled());
    EXPECT_FLOAT_EQ(root->Position().x, -1.0f);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    // The runner still moves forward.
    const float z = player->Position().z;
    Seconds(0.5);
    // More than one unit in half a second means over two units per second, so the runner is really
    // running and not just creeping.
    EXPECT_GT(player->Position().z, z + 1);
}

// The speed to return to is saved at the start of a climb. Saving again while the climb speed is
// active would leave the player at that speed after the top.
TEST_F(RideFixture, ASecondEscalatorRewardDuringTheClimbDoesNotSaveTheClimbSpeed) {
    RunAt(0);
    runner->freeSpeed = {4.5f, 4.5f, 4.5f};
    AddEscalator(10);
    WalkTo(10);
    AdWatched();
    Seconds(0.1);
    AdWatched(); // a repeated report of the same ad
    EXPECT_FLOAT_EQ(escalator->normalPlayerSpeed, 4.5f);
    // Calls the top directly, without a FreeMagnet trigger, because only the speed that comes back
    // matters here.
    escalator->StartAwardMagnet_ResumeOnTop();
    Seconds(0.7);
    ExpectSpeeds(*runner, 4.5f);
}

// Two reasons to refuse a reward are tried one after the other: no launch was taken, and the run
// is already decided. In both cases neither ride starts and steering stays with the player.
TEST_F(RideFixture, ARewardWithNoOfferTakenOrAfterTheRunIsDecidedGivesNoRide) {
    // No offer touched: the reward has no launch.
    escalator->GiveEscalatorReward();
    rocket->GiveRocketReward();
    EXPECT_FALSE(escalator->isClimbing);
    EXPECT_FALSE(rocket->isFlying);
    EXPECT_FALSE(steer->IgnoreInput);

    // A late reward once the run has failed: the fail panel is up, the player stays put.
    auto* level = player->AddComponent<RideTestLevel>();
    // One frame for the level component to start before its outcome is used.
    Frames(1);
    AddEscalator(10);
    AddRocket(20);
    // Both offers are touched first, so both controllers hold a launch. What is left to stop the
    // rides is the failed run.
    WalkTo(10);
    WalkTo(20);
    // Asserted, because the refusals below prove nothing unless the failure was really decided.
    ASSERT_TRUE(level->DecideFailure());
    escalator->GiveEscalatorReward();
    rocket->GiveRocketReward();
    EXPECT_FALSE(escalator->isClimbing);
    EXPECT_FALSE(rocket->isFlying);
    EXPECT_FALSE(platform->ActiveSelf());
    EXPECT_FALSE(steer->IgnoreInput);
}

TEST_F(RideFixture, AnOfferWithoutItsLaunchIsUsedUpAndNamed) {
    Data_GF::RewardAdType = RewardedAdType::Wings;
    engine::SceneObject* offer = AddTrigger("Escalator", 5);
    // Announced before the walk, since the line is logged when the player meets the trigger.
    engine::test::ExpectErrorLine("'Escalator' has no EscalatorLaunch; no ride");
    WalkTo(5);
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "no ad for a ride that cannot be given";
}

TEST_F(RideFixture, TheAssetCheckNamesAnOfferWithoutItsLaunchAndALaunchMissingItsPlaces) {
    EscalatorLaunch* escalatorLaunch = AddEscalator(10);
    RocketLaunch* rocketLaunch = AddRocket(30);
    // Complete offers must give an empty list first. Otherwise the problems counted below could
    // come from the fixture and not from the damage done to it.
    EXPECT_TRUE(RideOfferProblems<EscalatorLaunch>(Active(), "Escalator", "EscalatorLaunch").empty());
    EXPECT_TRUE(RideOfferProblems<RocketLaunch>(Active(), "Rocket", "RocketLaunch").empty());

    // Tagged like an offer but without a launch, and renamed so that the report can be matched to
    // this object and not to the intact one.
    AddTrigger("Escalator", 50)->name = "LooseOffer";
    escalatorLaunch->PlayerBoardPosition = {};
    platform->SetActive(true);
    rocketLaunch->RocketMesh = {};
    flight->SetActive(true);
    struct Case {
        std::vector<std::string> problems;
        std::vector<const char*> expected;
    };
    // Problems are compared by position, so the order counts too: first those of the launch, then
    // the loose object. The rocket list has two entries, because LooseOffer carries the
    // escalator's tag.
    for (const Case& c : {Case{RideOfferProblems<EscalatorLaunch>(Active(), "Escalator", "EscalatorLaunch"),
                               {"PlayerBoardPosition is not set", "EscalatorPlatform must be saved inactive",
                                "'LooseOffer' is tagged \"Escalator\" but has no EscalatorLaunch"}},
                          Case{RideOfferProblems<RocketLaunch>(Active(), "Rocket", "RocketLaunch"),
                               {"RocketMesh is not set", "RocketFlight must be saved inactive"}}}) {
        // Equal sizes are asserted before the loop, which indexes both lists with the same
        // counter.
        ASSERT_EQ(c.problems.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NE(c.problems[i].find(c.expected[i]), std::string::npos) << c.problems[i];
    }
}

// [SECTION] Rocket

TEST_F(RideFixture, TheRocketFliesACopyOfTheModelWhileThePlayerWaitsFrozenAtTheLandingPlace) {
    // Starts with rotation frozen only. That differs from the full freeze during the flight, so
    // the later check shows that the former value came back.
    auto* body = root->GetComponent<engine::Rigidbody>();
    body->constraints = engine::kFreezeRotation;
    engine::SceneObject* mainCam = Active().CreateObject("MainCamera");
    auto* mainCamera = mainCam->AddComponent<engine::Camera>();
    // A static the ride reads to find the camera it switches off. The last line of the test clears
    // it, so the next test does not begin with this camera.
    LevelStage::mainCamera = mainCam;
    // A low meter, so the gait after landing is the sad walk and differs from both the idle of the
    // flight and a normal run.
    meter->UpdateSlider(0.1f - Meter());
    RunAt(1.2f);
    AddRocket(10);
    WalkTo(10);
    AdWatched();
    ASSERT_TRUE(rocket->isFlying);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kIdle);
    EXPECT_TRUE(steer->IgnoreInput);
    engine::SceneObject* copy = rocket->PlayerRocketRiding.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), seat);
    EXPECT_EQ(copy->Position(), board->Position()) << "the copy boards where the player stood";
    EXPECT_EQ(AnimatorOf(copy)->controller, "rides_RocketRider");
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(flight->ActiveSelf());
    EXPECT_TRUE(cam->ActiveSelf());
    EXPECT_FALSE(mainCamera->IsEnabled());
    EXPECT_EQ(body->constraints, engine::kFreezeAll);
    // The real player is moved at once, at the start of the flight. What is seen flying is the
    // copy in the seat.
    EXPECT_EQ(player->Position(), landAt->Position());
    EXPECT_TRUE(land->ActiveSelf());

    // The waits add up to the timeline of a flight: no pulse by 0.7 seconds, one by 0.8, still
    // flying at 4.4 and landed by 4.6. Changing one wait shifts all the checks after it.
    Seconds(0.7);
    EXPECT_EQ(haptics->Count(engine::HapticKind::LightImpact), 0);
    Seconds(0.1);
    EXPECT_EQ(haptics->Count(engine::HapticKind::LightImpact), 1);
    EXPECT_TRUE(flightAnimator->IsInState(RocketLaunch::kFlightState));
    EXPECT_EQ(player->Position(), landAt->Position()) << "frozen through the flight";
    Seconds(3.6);
    EXPECT_TRUE(rocket->isFlying);
    mesh->SetPosition({3, 7, 48}); // where the flight set it down
    Seconds(0.2);
    EXPECT_FALSE(rocket->isFlying);
    // Freed from its parent, the mesh keeps its place and stays visible although the flight it
    // belonged to is switched off.
    EXPECT_EQ(mesh->Parent(), nullptr);
    EXPECT_EQ(mesh->Position(), (Vec3{3, 7, 48})) << "the rocket stays where it landed";
    EXPECT_FALSE(flight->ActiveSelf());
    EXPECT_TRUE(puff->ActiveSelf());
    EXPECT_EQ(body->constraints, engine::kFreezeRotation);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(mainCamera->IsEnabled());
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_FALSE(steer->IgnoreInput);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kSadWalk) << "the gait follows the meter";
    LevelStage::mainCamera = {};
}

// The run and landing positions vary independently. Whatever their x, the player must end on the
// centre line, with only height and forward place taken from the landing.
TEST_F(RideFixture, AfterTheRocketThePlayerIsOnTheCentreLineAndDropsFromJustAboveTheLandingPlace) {
    struct Case {
        float runX, landX;
    };
    // Covers a run from the left, the centre and the right, and pads on the line, right of it and
    // left of it. A zero x at the end therefore cannot come from the input.
    for (Case c : {Case{-1.8f, 0}, Case{0, 0}, Case{1.5f, 0.8f}, Case{0.4f, -1.2f}}) {
        SCOPED_TRACE(testing::Message() << "run at " << c.runX << ", land at " << c.landX);
        RunAt(c.runX);
        const float z = player->Position().z + 5;
        AddRocket(z, c.landX);
        WalkTo(z);
        AdWatched();
        ASSERT_TRUE(rocket->isFlying);
        // Read while the player is frozen at the landing place, as the reference for the drop
        // height after the flight.
        const float landedY = player->LocalPosition().y;
        const float landedZ = player->LocalPosition().z;
        pc->SetWalktoIdle(); // nothing moves the player during the check
        // The full length of a flight, the sum of the waits in the test before this one.
        Seconds(4.6);
        ASSERT_FALSE(rocket->isFlying);
        EXPECT_FLOAT_EQ(player->LocalPosition().x, 0);
        EXPECT_NEAR(player->LocalPosition().y, landedY + RocketInteractionController::kLandingDrop, 1e-4);
        EXPECT_NEAR(player->LocalPosition().z, landedZ, 0.5) << "z as it landed (the run restarts at once)";
        EXPECT_FLOAT_EQ(player->Position().x, 0) << "the steering came back on the centre line";
    }
}

// [SECTION] Balloons

class BalloonTest : public LevelSceneFixture {
  protected:
    BalloonTest() {
        engine::SceneObject* g = Active().CreateObject("Balloons");
        group = g->AddComponent<BalloonController>();
        // Every balloon starts at height 2, the height the tests measure the drift from, with its
        // mover disabled because freeing a balloon means enabling it.
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject* b = Active().CreateObject("Balloon" + std::to_string(i), g);
            b->SetPosition({0.3f * i, 2, 0});
            auto* balloon = b->AddComponent<Balloon>();
            auto* drift = b->AddComponent<ConstantMover>();
            drift->velocity = {0, 1.5f, 0};
            drift->angularVelocity = {0, 30, 0};
            drift->SetEnabled(false);
            balloon->BalloonMoveUp = drift;
            balloon->timeToLerp = 0.3f;
            // Kept in the same order as the group's own list, so index 1 here is entry 1 in the
            // problem texts of the asset check.
            balloons.push_back(balloon);
            group->BalloonMoveUps.push_back(balloon);
        }
        pc->runnerController = player->AddComponent<runnerController>();
        pc->runnerController->followGround = false;
        Frames(2);
    }
    BalloonController* group = nullptr;
    std::vector<Balloon*> balloons;
};

TEST_F(BalloonTest, TheJudgedValueAtOrAboveTheThresholdFreesTheBalloonsBelowItPopsThem) {
    struct Case {
        float judged;
        bool happy;
    };
    // The threshold itself counts as happy: 0.6 frees the balloons and 0.59 pops them. The two
    // further values lie well to either side.
    for (Case c : {Case{0.6f, true}, Case{0.95f, true}, Case{0.59f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.judged);
        pc->happyEndThreshold = 0.6f;
        PlayerController::playerProgressValue = c.judged;
        // Undoes the last pass: popped balloons are at scale zero and freed ones have risen with
        // their movers on. x is kept so they stay side by side.
        for (Balloon* b : balloons) {
            b->GetObject().SetLocalScale({1, 1, 1});
            b->GetObject().SetPosition({b->GetObject().Position().x, 2, 0});
            b->BalloonMoveUp->SetEnabled(false);
        }
        group->FreeAllBalloons();
        EXPECT_EQ(group->happyEnd, c.happy);
        // Checked for both outcomes, since the ending's walk speed does not depend on whether the
        // balloons fly or pop.
        EXPECT_FLOAT_EQ(pc->runnerController->freeSpeed.walkSpeed, BalloonController::kEndingWalkSpeed);
        Seconds(1.0);
        for (Balloon* b : balloons) {
            const engine::SceneObject& o = b->GetObject();
            if (c.happy) {
                EXPECT_TRUE(b->BalloonMoveUp->IsEnabled());
                // Half a unit above the start. At 1.5 units per second that takes a third of a
                // second, which leaves about 0.67 of the second for the balloon's delay.
                EXPECT_GT(o.Position().y, 2.5f) << o.name << " drifts up";
                EXPECT_EQ(o.LocalScale(), (Vec3{1, 1, 1}));
            } else {
                EXPECT_FALSE(b->BalloonMoveUp->IsEnabled());
                EXPECT_EQ(o.LocalScale(), (Vec3{0, 0, 0})) << o.name << " popped";
                EXPECT_FALSE(b->popBalloons);
            }
        }
    }
}

TEST_F(BalloonTest, EachBalloonGoesAfterItsOwnDelayAndAPoppedOneStaysAtScaleZero) {
    // A fixed seed gives the same delays on each run, so the search for a mixed frame below does
    // not depend on luck.
    engine::Random::Seed(3);
    PlayerController::playerProgressValue = 0;
    group->FreeAllBalloons();
    // Nothing before the shortest delay, the shrink linear in between, all gone after the longest.
    Seconds(0.1);
    for (Balloon* b : balloons) EXPECT_FLOAT_EQ(b->currentScaleFactor, 1);
    std::vector<float> scales;
    bool between = false;
    // Steps one frame at a time and stops at the first that shows the balloons out of step, for at
    // most 40 frames.
    for (int f = 0; f < 40 && !between; ++f) {
        Frames(1);
        scales.clear();
        for (Balloon* b : balloons) scales.push_back(b->GetObject().LocalScale().x);
        int partly = 0, full = 0;
        for (float s : scales) {
            // Strictly between the ends, so neither an untouched balloon nor a popped one counts
            // as shrinking.
            if (s > 0 && s < 1) ++partly;
            if (s == 1) ++full;
        }
        // Some shrinking while others have not started or are at another point: not in step.
        between = partly > 0 && (full > 0 || scales[0] != scales[1] || scales[1] != scales[2]);
    }
    EXPECT_TRUE(between) << "the group moves in step";
    // Outlasts the longest delay plus the 0.3 seconds of shrinking set in the fixture, with a
    // tenth to spare.
    Seconds(Balloon::kMaxDelay + 0.4);
    for (Balloon* b : balloons) {
        EXPECT_FALSE(b->popBalloons);
        EXPECT_FLOAT_EQ(b->currentScaleFactor, 0);
    }
    Seconds(1);
    for (Balloon* b : balloons) EXPECT_EQ(b->GetObject().LocalScale(), (Vec3{0, 0, 0})) << "and stays so";
}

TEST_F(BalloonTest, TheShrinkFollowsFrameTimeOverTimeToLerp) {
    Balloon* b = balloons[0];
    // The state of a pop that has just begun is set by hand, which leaves the random delay out of
    // the timing.
    b->popBalloons = true;
    b->t = 0;
    b->currentScaleFactor = 1;
    b->timeToLerp = 0.5f;
    Seconds(0.25);
    // A quarter of a second out of 0.5 is half the shrink, so the factor is 1 - 0.5. The tolerance
    // of 0.04 equals 0.02 seconds of shrinking.
    EXPECT_NEAR(b->currentScaleFactor, 0.5f, 0.04f);
    EXPECT_NEAR(b->GetObject().LocalScale().y, b->currentScaleFactor, 1e-6);
}

TEST_F(BalloonTest, TheAssetCheckNamesAnEmptyGroupAMissingMoverAndAMoverLeftOn) {
    EXPECT_TRUE(group->SceneDataProblems().empty());
    balloons[1]->BalloonMoveUp = {};
    balloons[2]->BalloonMoveUp->SetEnabled(true);
    const std::vector<std::string> problems = group->SceneDataProblems();
    // Exactly two, so the four intact balloons must not be reported.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("BalloonMoveUps[1].BalloonMoveUp is not set"), std::string::npos);
    EXPECT_NE(problems[1].find("BalloonMoveUps[2].BalloonMoveUp must be saved disabled"), std::string::npos);
    group->BalloonMoveUps.clear();
    // Using at() makes an empty list fail the test with an exception instead of reading past its
    // end.
    EXPECT_NE(group->SceneDataProblems().at(0).find("BalloonMoveUps is empty"), std::string::npos);
}

} // namespace
} // namespace game
