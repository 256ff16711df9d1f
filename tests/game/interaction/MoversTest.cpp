// The movers (wait, arrival, moving targets, restarts), the one-turn spin and the cash bundle.

#include "game/interaction/MovetoTargetScaleGen.h"
#include "game/interaction/MovetoTargetX.h"
#include "game/interaction/RotateAroundY.h"
#include "game/interaction/TriggerControlCashBundle.h"
#include "game/movement/MovetoTargetGeneric.h"

#include "tests/game/interaction/InteractionFixture.h"

#include <cmath>

namespace game::test {
namespace {

using engine::Vec3;

// Time is sampled after whole frames, so a measured moment can be late by a frame; timing checks
// therefore allow a few multiples of kFrame.
class MoverTest : public InteractionTest {
  protected:
    /// Steps frames until `done` holds; the game time at that frame, or -1.
    double TimeWhen(const std::function<bool()>& done, double limit = 10) {
        // The limit is a point in game time and not a duration, so a later call in the same test
        // has less time left. A frame runs before the condition is tested, so one that already
        // holds is reported a frame later.
        while (engine::Time::GameTime() < limit) {
            Frames(1);
            if (done()) return engine::Time::GameTime();
        }
        // Lies far from the times tests expect, so a condition that is not met fails the
        // comparison instead of hanging the test.
        return -1;
    }
    static constexpr double kFrame = 1.0 / 60.0;
};

// Measured from enabling: 0.5 s of waiting and 2 s of gliding give an arrival at 2.5 s.
TEST_F(MoverTest, WaitsThenArrivesExactlyOnTheTargetAfterItsTime) {
    engine::SceneObject* goal = Make("Goal");
    goal->SetPosition({4, 2, 10});
    goal->SetEulerAngles({0, 90, 0});
    engine::SceneObject* o = Make("Bill");
    auto* mover = o->AddComponent<MovetoTargetGeneric>();
    // Kept off while its fields are filled in and a frame passes, so that the wait starts at the
    // moment recorded in enabledAt.
    mover->SetEnabled(false);
    mover->target = goal;
    mover->initialWait = 0.5f;
    mover->timeToLerp = 2;
    mover->AdoptRotation = true;
    Frames(1);

    const double enabledAt = engine::Time::GameTime();
    mover->SetEnabled(true);
    // The bill stands at the origin, so the first position away from it marks the end of the wait.
    const double startedAt = TimeWhen([&] { return !engine::ApproxEqual(o->Position(), Vec3{0, 0, 0}, 1e-6f); });
    EXPECT_NEAR(startedAt - enabledAt, 0.5, 2.5 * kFrame);
    const double arrivedAt = TimeWhen([&] { return !mover->AllowLerp; });
    EXPECT_NEAR(arrivedAt - enabledAt, 2.5, 2.5 * kFrame);
    EXPECT_EQ(o->Position(), goal->Position()) << "the last moving frame lands exactly";
    EXPECT_TRUE(engine::ApproxEqual(o->Rotation(), goal->Rotation()));
    // The glide's progress is back at zero on arrival, ready for another start.
    EXPECT_FLOAT_EQ(mover->t, 0);

    Frames(10);
    EXPECT_EQ(o->Position(), goal->Position()) << "and stays";
}

// The goal is followed to where it is now, not to where it was at the start. It moves 0.2 a frame,
// about 12 in the one second of the glide, so it ends near 22 and the check asks for more than 20.
TEST_F(MoverTest, ChasesAMovingTargetAndStopsExactlyOnIt) {
    engine::SceneObject* goal = Make("Goal");
    goal->SetPosition({0, 0, 10});
    engine::SceneObject* o = Make("Bill");
    auto* mover = o->AddComponent<MovetoTargetGeneric>();
    mover->target = goal;
    mover->timeToLerp = 1;
    Frames(1);
    ASSERT_TRUE(mover->AllowLerp) << "no wait";
    // The time bound ends the loop if the mover does not arrive.
    while (mover->AllowLerp && engine::Time::GameTime() < 5) {
        // The goal moves before the frame, so the mover sees its new position in that frame. Moved
        // afterwards, it would be 0.2 ahead and the exact comparison at the end would fail.
        goal->Translate({0, 0, 0.2f}); // runs away every frame
        Frames(1);
    }
    EXPECT_FALSE(mover->AllowLerp);
    EXPECT_GT(goal->Position().z, 20);
    EXPECT_EQ(o->Position(), goal->Position());
}

TEST_F(MoverTest, EnablingAgainRestartsFromThePoseAtThatMoment) {
    engine::SceneObject* goal = Make("Goal");
    goal->SetPosition({0, 0, 10});
    engine::SceneObject* o = Make("Player");
    // Inactive while it is built, so that the mover first becomes enabled with its target and
    // times already set.
    o->SetActive(false);
    auto* mover = o->AddComponent<MovetoTargetGeneric>();
    mover->target = goal;
    mover->initialWait = 0.5f;
    mover->timeToLerp = 2;
    o->SetActive(true);
    Seconds(1.5); // the wait and half the glide
    // 1.5 s less the wait of 0.5 s is 1 s of a 2 s glide, half the way to 10.
    ASSERT_NEAR(o->Position().z, 5, 0.3f);
    mover->SetEnabled(false);
    o->SetPosition({3, 0, 0});
    Frames(5);
    EXPECT_EQ(o->Position(), (Vec3{3, 0, 0})) << "a disabled mover leaves the object alone";

    mover->SetEnabled(true);
    // The start is taken at the moment of enabling, so the interrupted glide from the origin has
    // no influence on the new one.
    EXPECT_EQ(mover->initialPos, (Vec3{3, 0, 0}));
    EXPECT_FALSE(mover->AllowLerp) << "the wait starts again";
    // Still within the wait of 0.5 s, so nothing may have moved.
    Seconds(0.4);
    EXPECT_EQ(o->Position(), (Vec3{3, 0, 0}));
    Seconds(1.1); // 1.5 s after enabling: a quarter of the glide
    // After the wait, 1 s of the 2 s glide has passed, so the object is midway between (3, 0, 0)
    // and (0, 0, 10), near (1.5, 0, 5).
    EXPECT_NEAR(o->Position().x, 3 * (1 - 0.5f), 0.1f);
    EXPECT_NEAR(o->Position().z, 10 * 0.5f, 0.3f);
}

TEST_F(MoverTest, TriggerLerpStartsAtOnceTowardsTheNewTarget) {
    engine::SceneObject* first = Make("First");
    first->SetPosition({0, 0, 50});
    engine::SceneObject* second = Make("Second");
    second->SetPosition({-2, 1, 5});
    engine::SceneObject* o = Make("Bride");
    o->SetPosition({1, 0, 0});
    o->SetActive(false);
    auto* mover = o->AddComponent<MovetoTargetGeneric>();
    mover->target = first;
    // Far longer than the glide that TriggerLerp starts, so any early movement must come from that
    // call.
    mover->initialWait = 5;
    o->SetActive(true);
    Frames(1);
    ASSERT_FALSE(mover->AllowLerp) << "waiting";
    mover->TriggerLerp(second, 0.5f, false, true);
    EXPECT_EQ(mover->target.Get(), second);
    EXPECT_TRUE(mover->AllowLerp);
    // The new glide takes 0.5 s: after 0.3 s the object is under way, and after 0.7 s it has
    // arrived.
    Seconds(0.3);
    EXPECT_GT(o->Position().z, 0.5f);
    Seconds(0.4);
    EXPECT_EQ(o->Position(), second->Position());
    // Brings the total to 5.7 s, past the end of the first wait of 5 s. A wait still pending would
    // by now have begun another glide.
    Seconds(5);
    EXPECT_EQ(o->Position(), second->Position()) << "the old wait does not start a second glide";
}

// Halfway through, the scale is near 1 + (3 - 1) * 0.5 = 2, hence the bounds of 1.5 and 2.5; at
// 1.2 s the glide of 1 s is over.
TEST_F(MoverTest, ScaleMoverGrowsToTheTargetScale) {
    engine::SceneObject* goal = Make("Goal");
    goal->SetPosition({0, 1, 3});
    goal->SetLocalScale({3, 3, 3});
    engine::SceneObject* o = Make("Baby");
    auto* mover = o->AddComponent<MovetoTargetScaleGen>();
    mover->target = goal;
    mover->AdoptScale = true;
    mover->timeToLerp = 1;
    Seconds(0.5);
    EXPECT_GT(o->LocalScale().x, 1.5f);
    EXPECT_LT(o->LocalScale().x, 2.5f);
    Seconds(0.7);
    EXPECT_EQ(o->LocalScale(), goal->LocalScale());
    EXPECT_EQ(o->Position(), goal->Position());
}

TEST_F(MoverTest, XMoverSlidesSidewaysWhileTheObjectKeepsRunning) {
    engine::SceneObject* goal = Make("Lane");
    // Only x should be taken from the goal. Its y and z are far from the object's path, so using
    // either would show at once.
    goal->SetPosition({2, 5, 500});
    engine::SceneObject* o = Make("Sandwich");
    auto* mover = o->AddComponent<MovetoTargetX>();
    mover->target = goal;
    mover->timeToLerp = 1;
    Frames(1);
    while (mover->AllowLerp && engine::Time::GameTime() < 5) {
        // Stands in for the running: 0.1 a frame for about 60 frames gives a z near 6, inside the
        // bounds checked below.
        o->Translate({0, 0, 0.1f});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(o->Position().x, 2);
    EXPECT_FLOAT_EQ(o->Position().y, 0) << "y untouched";
    EXPECT_GT(o->Position().z, 5) << "z untouched";
    EXPECT_LT(o->Position().z, 10);
}

// [SECTION] One-turn spin

TEST_F(MoverTest, ASwirlIsOneTurnAtConstantSpeedAndIgnoresCallsDuringIt) {
    // The turn runs from 30 down to 30 - 360 = -330 degrees and takes about 2 s. After 0.5 s it
    // stands at -60, which the check reads as 300 after wrapping into 0 to 360.
    engine::SceneObject* o = Make("Character");
    o->SetLocalEulerAngles({0, 30, 0});
    auto* spin = o->AddComponent<RotateAroundY>();
    Frames(1);
    // Rotations are compared at the end because 30 and -330 degrees are different numbers for the
    // same facing.
    const engine::Quat start = o->LocalRotation();
    spin->TriggerSwirl();
    EXPECT_FLOAT_EQ(spin->startAngle, 30);
    EXPECT_FLOAT_EQ(spin->targetAngle, -330);
    Seconds(0.5);
    // Kept to show that the call during the turn neither restarts the clock nor takes a new start
    // angle.
    const double quarter = spin->elapsedTime;
    spin->TriggerSwirl(); // during the turn
    EXPECT_FLOAT_EQ(spin->startAngle, 30);
    EXPECT_DOUBLE_EQ(spin->elapsedTime, quarter);
    // At a quarter of the turn the character faces 90 degrees further round (30 - 90).
    EXPECT_NEAR(std::fmod(o->LocalEulerAngles().y + 360.0f, 360.0f), 300.0f, 4.0f);
    Seconds(1.6);
    EXPECT_FALSE(spin->isRotating);
    EXPECT_TRUE(engine::ApproxEqual(o->LocalRotation(), start)) << "ends a full turn from its start";
    spin->TriggerSwirl();
    EXPECT_TRUE(spin->isRotating) << "a new turn once the last ended";
}

// [SECTION] Cash bundle

class CashBundleTest : public InteractionTest {
  protected:
    // The player begins at z -10, outside the bundle's box, so a test decides whether the magnet
    // comes before or after the entry.
    void SetUp() override {
        AddSoundManager();
        AddMeter();
        AddHud();
        AddPlayer({0, 0, -10});
        bundle = AddPickup("Untagged", {0, 0, 0});
        bundle->name = "CashBundle";
        auto* box = bundle->GetComponent<engine::BoxCollider>();
        // Six units wide, so the box reaches from x -3 to 3: a player walking at x -2 enters it
        // while the bills at 2.5 stay out of reach.
        box->size = {6, 2, 4};
        control = bundle->AddComponent<TriggerControlCashBundle>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* bill = AddPickup("Cash", {2.5f, 0.2f, float(i)}, bundle);
            auto* mover = bill->AddComponent<MovetoTargetGeneric>();
            // A mover that is on would glide at once. The bundle sends a bill by enabling its
            // mover, and the tests read that as the moment of sending.
            mover->SetEnabled(false);
            mover->timeToLerp = 0.3f;
            control->CashMoveToTargets.push_back(mover);
            bills.push_back(bill);
        }
        // Bills far to the side of the bundle: the player only gets them if they fly.
        Frames(1);
        PlayersPrefs::SetCash(0);
    }
    engine::SceneObject* bundle = nullptr;
    TriggerControlCashBundle* control = nullptr;
    std::vector<engine::SceneObject*> bills;
};

// The magnet counts at the moment of entering, so granting it to a player already inside sends
// nothing. The second that follows is ample for a flight of 0.3 s to show up.
TEST_F(CashBundleTest, WithoutTheMagnetNothingFliesAlsoIfGrantedWhileInside) {
    Walk({-2, 0, 0});
    pic->GiveMagnetReward();
    Seconds(1);
    for (auto* bill : bills) EXPECT_TRUE(bill->ActiveSelf());
    for (auto& m : control->CashMoveToTargets) EXPECT_FALSE(m->IsEnabled());
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
}

TEST_F(CashBundleTest, WithTheMagnetTheBillsFlyOneAfterAnotherAndAreCollected) {
    // Has to come before the walk, because the entry is what starts the bills.
    pic->GiveMagnetReward();
    Walk({-2, 0, 0}, 1);
    EXPECT_EQ(control->CashTargetTransform.Get(), player);
    for (auto& m : control->CashMoveToTargets) EXPECT_EQ(m->target.Get(), player);
    // Sent Delay_time apart, the first after one Delay_time.
    std::vector<double> sentAt(3, -1);
    // Runs to game time 3, leaving room for all the sends and for the last bill to land.
    while (engine::Time::GameTime() < 3) {
        Frames(1);
        for (size_t i = 0; i < 3; ++i)
            if (sentAt[i] < 0 && control->CashMoveToTargets[i]->IsEnabled()) sentAt[i] = engine::Time::GameTime();
    }
    // A bill that was not sent keeps its -1 and stops the test before the gaps are compared.
    ASSERT_GT(sentAt[0], 0);
    EXPECT_NEAR(sentAt[1] - sentAt[0], control->Delay_time, 1.5 / 60.0);
    EXPECT_NEAR(sentAt[2] - sentAt[1], control->Delay_time, 1.5 / 60.0);
    for (auto* bill : bills) EXPECT_FALSE(bill->ActiveSelf()) << "picked up as cash when it arrived";
    // The flying bills earn their value through the player's ordinary cash pickup, once each.
    EXPECT_EQ(PlayersPrefs::GetCash(), 3 * pic->CashPickValue);
}

} // namespace
} // namespace game::test
