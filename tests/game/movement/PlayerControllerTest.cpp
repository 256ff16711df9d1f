// The player's gaits: named walks, the progress rule, the first-frame reset and the walk speed.

#include "MovementFixture.h"

#include "game/movement/runnerController.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The threshold is tested before the fixed 0.3 bound, and both bounds are inclusive. That order
// decides the case of threshold 0.2 and progress 0.25: it is happy, though 0.25 alone would fall
// below the normal range.
TEST(PlayerGaits, ChangeAnimationStateFollowsThresholdAndFixedNormalBound) {
    struct Case {
        float threshold;
        float progress;
        float walk;
    };
    const Case cases[] = {
        {0.6f, 0.6f, PlayerController::kHappyWalk},   // at the threshold: happy
        {0.6f, 0.59f, PlayerController::kNormalWalk}, // just below
        {0.6f, 0.3f, PlayerController::kNormalWalk},  // the fixed lower bound itself
        {0.6f, 0.29f, PlayerController::kSadWalk},
        {0.6f, 0.0f, PlayerController::kSadWalk},
        {0.6f, 1.0f, PlayerController::kHappyWalk},
        {0.2f, 0.25f, PlayerController::kHappyWalk}, // threshold under 0.3: anything at or above it is happy
        {0.2f, 0.2f, PlayerController::kHappyWalk},
        {0.2f, 0.1f, PlayerController::kSadWalk},
    };
    // The world is never stepped, so the first-frame reset cannot overwrite what the rule writes.
    MovementWorld world;
    auto* pc = world.Make("Player")->AddComponent<PlayerController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", progress " << c.progress);
        pc->happyEndThreshold = c.threshold;
        PlayerController::runnerForwardValue = -1; // the rule must write every time
        pc->ChangeAnimationState(c.progress);
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, c.walk);
    }
}

TEST(PlayerGaits, NamedWalksAndTheFirstFrameReset) {
    MovementWorld world;
    PlayerController::runnerForwardValue = 1.5f; // left over from the previous level
    PlayerController::playerProgressValue = 0.8f;
    auto* pc = world.Make("Player")->AddComponent<PlayerController>();
    // The reset happens in this frame. A gait chosen before it is lost, so the named walks are
    // tried only afterwards.
    world.rt.Step();
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f) << "each level starts standing";
    EXPECT_FLOAT_EQ(PlayerController::playerProgressValue, 0.8f) << "written by the level types, not reset";

    // Pointers to members let one loop run the four named walks against their expected values.
    const struct {
        void (PlayerController::*op)();
        float value;
    } named[] = {
        {&PlayerController::SetWalktoHappy, 1.5f},
        {&PlayerController::SetWalktoSad, 1.0f},
        {&PlayerController::SetWalktoNormal, 1.25f},
        {&PlayerController::SetWalktoIdle, 0.0f},
    };
    for (const auto& n : named) {
        (pc->*n.op)();
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, n.value);
    }
    // An arbitrary value is stored as given, not rounded to one of the named gaits.
    pc->SetRunnerForward(0.8f);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.8f);
}

TEST(PlayerGaits, SetWalkSpeedChangesOnlyTheSpeedProfile) {
    MovementWorld world;
    engine::SceneObject* player = world.Make("Player");
    // Added before the PlayerController, which looks for its runner as it is added: the assertion
    // below holds before any frame has run.
    auto* runner = player->AddComponent<runnerController>();
    runner->followGround = false;
    auto* pc = player->AddComponent<PlayerController>();
    ASSERT_EQ(pc->runnerController.Get(), runner) << "taken from its own object when not set";
    // Gets the first-frame reset out of the way, which would otherwise wipe the happy gait set
    // below.
    world.rt.Step();

    // By default the gait picks the speed: sad walks, normal runs, happy sprints.
    EXPECT_FLOAT_EQ(runner->SpeedFor(1.0f), runner->freeSpeed.walkSpeed);
    EXPECT_FLOAT_EQ(runner->SpeedFor(1.25f), runner->freeSpeed.runSpeed);
    EXPECT_FLOAT_EQ(runner->SpeedFor(1.5f), runner->freeSpeed.sprintSpeed);
    EXPECT_LT(runner->freeSpeed.walkSpeed, runner->freeSpeed.sprintSpeed);

    pc->SetWalktoHappy();
    // Writes the same speed into all three slots, so whichever one the gait selects gives 3.
    pc->SetWalkSpeed(3);
    EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, 3);
    EXPECT_FLOAT_EQ(runner->freeSpeed.runSpeed, 3);
    EXPECT_FLOAT_EQ(runner->freeSpeed.sprintSpeed, 3);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 1.5f) << "the gait is untouched";
    for (float gait : {1.0f, 1.25f, 1.5f}) {
        PlayerController::runnerForwardValue = gait;
        const float z = player->Position().z;
        world.rt.Step();
        // The gait still varies but the step no longer does: 3 units per second at 60 frames is
        // 0.05 per frame.
        EXPECT_NEAR(player->Position().z - z, 3.0f / 60.0f, 1e-5f) << "gait " << gait;
        EXPECT_FLOAT_EQ(runner->inputMagnitude, gait) << "the animator still sees the gait";
    }
}

} // namespace
} // namespace game::test
