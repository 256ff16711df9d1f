/*
 * Checks that TrackedTouches is a switchable second view of the touches Input lists. Users turn it
 * on and off through a count; ActiveTouches is empty while the count is zero, and otherwise gives
 * the same touches in the same order as Input::Touches(). It reads the current frame, so enabling
 * it takes effect without another step.
 */
#include "InputFixture.h"

#include "engine/input/TrackedTouches.h"

namespace engine::test {
namespace {

class TrackedTouchesTest : public InputTest {};

TEST_F(TrackedTouchesTest, EnableIsCountedAndNeverGoesBelowZero) {
    EXPECT_FALSE(TrackedTouches::IsEnabled());
    TrackedTouches::Enable(); // first steering adapter
    TrackedTouches::Enable(); // second
    TrackedTouches::Disable();
    EXPECT_TRUE(TrackedTouches::IsEnabled()) << "one user still holds it";
    TrackedTouches::Disable();
    EXPECT_FALSE(TrackedTouches::IsEnabled());
    // The count stays at 0 here instead of going to -1, so the next Enable brings it to 1 and not
    // back to 0.
    TrackedTouches::Disable(); // one too many
    TrackedTouches::Enable();
    EXPECT_TRUE(TrackedTouches::IsEnabled()) << "an extra Disable must not swallow a later Enable";
}

// The test above ends with the count at one, so when both run in one process this one needs the
// fixture to start from zero.
TEST_F(TrackedTouchesTest, EmptyWhileDisabledEvenWithFingersDown) {
    InputScript::Down(0, 10, 10);
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(TrackedTouches::ActiveTouches().empty());
    TrackedTouches::Enable();
    EXPECT_EQ(TrackedTouches::ActiveTouches().size(), 1u);
}

TEST_F(TrackedTouchesTest, TwoFingersMatchTheClassicListEveryFrame) {
    TrackedTouches::Enable();
    // Frame by frame: both down; one moves; one lifts; the lifted one is gone.
    InputScript::Down(0, 100, 100);
    InputScript::Down(1, 300, 100);
    rt.Step();
    auto check = [](const char* when) {
        auto tracked = TrackedTouches::ActiveTouches();
        const auto& classic = Input::Touches();
        // ASSERT_EQ leaves the lambda on a size mismatch, before `tracked` is indexed by the other
        // list's length; it compiles here because the lambda returns void.
        ASSERT_EQ(tracked.size(), classic.size()) << when;
        for (size_t i = 0; i < classic.size(); ++i) {
            EXPECT_EQ(tracked[i].touchId, classic[i].fingerId) << when;
            EXPECT_EQ(tracked[i].screenPosition, classic[i].position) << when;
            EXPECT_EQ(tracked[i].delta, classic[i].deltaPosition) << when;
            EXPECT_EQ(tracked[i].phase, classic[i].phase) << when;
        }
    };
    check("both down");
    ASSERT_EQ(TrackedTouches::ActiveTouches().size(), 2u);
    EXPECT_EQ(TrackedTouches::ActiveTouches()[1].screenPosition, (Vec2{300, 100}));

    InputScript::Move(1, 320, 140);
    rt.Step();
    check("second moved");
    EXPECT_EQ(TrackedTouches::ActiveTouches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(TrackedTouches::ActiveTouches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(TrackedTouches::ActiveTouches()[1].startScreenPosition, (Vec2{300, 100}));

    InputScript::Up(0, 100, 100);
    rt.Step();
    check("first lifted");
    EXPECT_EQ(TrackedTouches::ActiveTouches()[0].phase, TouchPhase::Ended);

    rt.Step();
    check("first gone");
    // Index and id differ now: the remaining touch has id 1 at index 0.
    ASSERT_EQ(TrackedTouches::ActiveTouches().size(), 1u);
    EXPECT_EQ(TrackedTouches::ActiveTouches()[0].touchId, 1);
}

} // namespace
} // namespace engine::test
