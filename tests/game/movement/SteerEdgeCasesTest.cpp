// The steering edge cases as one table: every row is a short touch script and its checks, run
// on a fresh level for each adapter it names.

#include "MovementFixture.h"

#include "engine/core/Log.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace game::test {
namespace {

using engine::InputScript;

constexpr float kY = 400; // touch height; only x matters
constexpr float kEps = 1e-4f;

struct EdgeCase {
    const char* name;
    std::vector<AdapterKind> adapters;
    std::function<void(SteerRig&)> script;
};

const std::vector<AdapterKind> kBoth{AdapterKind::Legacy, AdapterKind::Tracked};

// One finger: down at x, then frame by frame through the given x positions, then up.
void Drag(SteerRig& rig, float from, std::initializer_list<float> through, bool lift = true) {
    InputScript::Down(0, from, kY);
    rig.Frames();
    float last = from;
    for (float x : through) {
        InputScript::Move(0, x, kY);
        rig.Frames();
        last = x;
    }
    if (lift) {
        InputScript::Up(0, last, kY);
        rig.Frames();
    }
}

const std::vector<EdgeCase>& Cases() {
    static const std::vector<EdgeCase> cases = {
        {"two thirds of the width cross the whole track (sensitivity 1.5)", kBoth,
         [](SteerRig& rig) {
             // A third to the left: 1.5 x 1/3 x 2 x 3 = 3 units, the left edge (-x, see
             // the fixture).
             Drag(rig, W() / 2, {W() / 6});
             EXPECT_NEAR(rig.steer->m_TargetPosition, -3.0f, kEps);
             // Two thirds to the right from there: edge to edge, unclamped. The finger stays
             // down so the player follows all the way (6 units at 5 per frame: two frames).
             Drag(rig, W() / 6, {W() * 5 / 6}, /*lift=*/false);
             EXPECT_NEAR(rig.steer->m_TargetPosition, 3.0f, kEps);
             rig.Frames(2);
             EXPECT_NEAR(rig.X(), 3.0f, kEps);
         }},
        {"a full-width drag only reaches the edge", kBoth,
         [](SteerRig& rig) {
             Drag(rig, 0, {W()}); // to the right: the screen's right is +x
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 3.0f) << "clamped, not 9";
             Drag(rig, W(), {0});
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, -3.0f);
         }},
        {"a half-width typed in as negative clamps like its size",
         {AdapterKind::Legacy},
         [](SteerRig& rig) {
             rig.steer->m_MaxXPosition = -3;
             Drag(rig, 0, {W()});
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 3.0f);
             Drag(rig, W() / 2, {W() / 2 - W() / 9});
             EXPECT_NEAR(rig.steer->m_TargetPosition, 2.0f, kEps);
         }},
        {"a resting touch starts the run before it moves", kBoth,
         [](SteerRig& rig) {
             EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
             InputScript::Down(0, W() / 2, kY);
             rig.Frames();
             EXPECT_TRUE(rig.steer->Once);
             EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f) << "delta 0 on the first frame";
             rig.Frames(5);
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f) << "a finger at rest adds nothing";
             EXPECT_TRUE(rig.steer->m_HasInput);
         }},
        {"a follow rate below 1 closes that fraction of the gap, at most that much per frame", kBoth,
         [](SteerRig& rig) {
             rig.steer->m_CustomPlayerSpeed = 1; // a = 1 x 0.5
             Drag(rig, W() / 2, {W() / 2 - W() / 3}, /*lift=*/false);
             ASSERT_NEAR(rig.steer->m_TargetPosition, -3.0f, kEps);
             // The finger rests on the glass: steering goes on frame by frame.
             const float expected[] = {-0.5f, -1.0f, -1.5f, -2.0f, -2.5f, -2.75f, -2.875f, -2.9375f};
             for (float x : expected) {
                 rig.Frames();
                 EXPECT_NEAR(rig.X(), x, kEps);
             }
         }},
        {"lifting the finger leaves position and target; the next drag continues from the target", kBoth,
         [](SteerRig& rig) {
             rig.steer->m_CustomPlayerSpeed = 0.4f;   // a = 0.2: the lift comes before the target is reached
             Drag(rig, W() / 2, {W() / 2 - W() / 9}); // 1 unit to the left
             ASSERT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps);
             const float stoppedAt = rig.X();
             EXPECT_LT(stoppedAt, 0.0f);
             EXPECT_GT(stoppedAt, -1.0f);
             rig.Frames(10);
             EXPECT_FLOAT_EQ(rig.X(), stoppedAt) << "no steering finger: no movement";
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps);
             Drag(rig, W() * 3 / 4, {W() * 3 / 4 - W() / 18}, /*lift=*/false); // 0.5 more
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.5f, kEps);
         }},
        {"m_MaxXPosition 0 logs on every input and keeps x = 0, but the run starts", kBoth,
         [](SteerRig& rig) {
             rig.steer->m_MaxXPosition = 0;
             engine::LogCapture log;
             Drag(rig, W() / 2, {W() * 0.9f, W() * 0.95f}, /*lift=*/false); // three frames with a finger
             rig.Frames(2);                                                 // two more at rest
             EXPECT_EQ(log.Count("Player cannot move because SetMaxXPosition has never been called"), 5);
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f);
             EXPECT_FLOAT_EQ(rig.X(), 0.0f);
             EXPECT_TRUE(rig.steer->Once);
             EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
         }},
        {"legacy: with two fingers the first one keeps steering",
         {AdapterKind::Legacy},
         [](SteerRig& rig) {
             InputScript::Down(0, W() / 2, kY);
             rig.Frames();
             InputScript::Down(1, W() / 4, kY);
             rig.Frames();
             InputScript::Move(1, W() * 0.9f, kY);
             rig.Frames();
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f) << "the second finger is ignored";
             InputScript::Move(0, W() / 2 - W() / 9, kY);
             rig.Frames();
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps) << "the first finger still steers";
         }},
        {"tracked: a second finger stops steering until one finger remains",
         {AdapterKind::Tracked},
         [](SteerRig& rig) {
             InputScript::Down(0, W() / 2, kY);
             rig.Frames();
             ASSERT_TRUE(rig.steer->m_HasInput);
             InputScript::Down(1, W() / 4, kY);
             rig.Frames();
             EXPECT_FALSE(rig.steer->m_HasInput) << "two fingers cancel the movement";
             InputScript::Move(0, W() / 2 - W() / 9, kY);
             rig.Frames();
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f);
             InputScript::Up(1, W() / 4, kY);
             rig.Frames();
             EXPECT_TRUE(rig.steer->m_HasInput) << "one finger left";
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f) << "measured from where the finger is now";
             InputScript::Move(0, W() / 2 - 2 * W() / 9, kY);
             rig.Frames();
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps) << "only the move made with one finger";
         }},
        {"legacy: a touch that began while the adapter was inactive never steers",
         {AdapterKind::Legacy},
         [](SteerRig& rig) {
             // The rig starts the input in every row; undo that to land the finger first.
             rig.input->SetActive(false);
             InputScript::Down(0, W() / 2, kY);
             rig.Frames();
             rig.StartInput();
             InputScript::Move(0, W() * 0.8f, kY);
             rig.Frames(3);
             EXPECT_FALSE(rig.steer->Once) << "no steering input, no run start";
             EXPECT_FLOAT_EQ(rig.steer->m_TargetPosition, 0.0f);
             InputScript::Up(0, W() * 0.8f, kY);
             rig.Frames();
             Drag(rig, W() / 2, {W() / 2 - W() / 9});
             EXPECT_TRUE(rig.steer->Once);
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps);
         }},
        {"tracked: a touch already down when the adapter wakes is picked up",
         {AdapterKind::Tracked},
         [](SteerRig& rig) {
             rig.input->SetActive(false);
             InputScript::Down(0, W() / 2, kY);
             rig.Frames();
             rig.StartInput();
             rig.Frames();
             EXPECT_TRUE(rig.steer->Once);
             InputScript::Move(0, W() / 2 - W() / 9, kY);
             rig.Frames();
             EXPECT_NEAR(rig.steer->m_TargetPosition, -1.0f, kEps);
         }},
    };
    return cases;
}

TEST(SteerEdgeCases, Table) {
    // The m_MaxXPosition-0 row logs it (and counts its lines itself).
    engine::test::ExpectErrorLine(SteerController::kNoWidthError);
    for (const EdgeCase& c : Cases()) {
        for (AdapterKind kind : c.adapters) {
            SCOPED_TRACE(std::string(c.name) + " [" + AdapterName(kind) + "]");
            SteerRig rig(kind);
            rig.StartInput();
            rig.Frames();
            c.script(rig);
        }
    }
}

} // namespace
} // namespace game::test
