// Trigger events: who receives them, when they start and end, which pairs report at all, and
// what a collider that leaves the world while inside produces (nothing).

#include "PhysicsFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

// Fixture for the trigger tests. The pointers stay null until Build fills them, and each further
// Build call overwrites them, so a test that builds twice must destroy the earlier objects first.
// Tests that need another layout make their own objects and leave Build out.
class TriggerTest : public PhysicsTest {
  protected:
    /// A static trigger pickup at z = 5 (a unit box) and a player with a kinematic body and a
    /// trigger capsule (radius 0.5, height 2) at z; the pickup is created first unless asked.
    void Build(float playerZ, bool playerFirst = false) {
        // The two halves are lambdas so that Build can run them in either order. Creation order
        // shows in the results: the object whose collider was created first receives its event
        // first.
        auto pickupFn = [&] {
            pickup = Make("Pickup", {0, 1, 5});
            pickupCollider = Box(pickup, {1, 1, 1}, true);
            pickupLog = Log(pickup, "pickup");
        };
        auto playerFn = [&] {
            player = Make("Player", {0, 1, playerZ});
            // The kinematic body is what makes this pair report. The pickup has none, and two
            // colliders without a body stay silent even when one is a trigger.
            Body(player, true);
            playerCollider = Capsule(player, 0.5f, 2.0f, true);
            playerLog = Log(player, "player");
        };
        if (playerFirst) {
            playerFn();
            pickupFn();
        } else {
            pickupFn();
            playerFn();
        }
    }

    SceneObject* pickup = nullptr;
    SceneObject* player = nullptr;
    BoxCollider* pickupCollider = nullptr;
    CapsuleCollider* playerCollider = nullptr;
    EventLog* pickupLog = nullptr;
    EventLog* playerLog = nullptr;
};

TEST_F(TriggerTest, PassingThroughEntersOnceAndLeavesOnce) {
    Build(0.1f);
    std::vector<std::pair<float, std::string>> seen;
    // Positions run 0.1, 0.35, 0.6 and so on. At 3.85 the centres are 1.15 apart, at 4.1 they are
    // 0.9 apart, so the enter comes at 4.1. The last position inside is 5.85, and 6.1 (1.1 apart)
    // gives the exit. Starting at 0.1 keeps the steps off 4 and 6, where the shapes would just
    // touch and rounding would decide.
    for (float z = 0.1f; z < 10; z += 0.25f) {
        player->SetPosition({0, 1, z});
        rt.Step();
        // Taking the journal after each step ties every line to the z that produced it, since the
        // call also empties the journal for the next round.
        for (auto& line : TakeJournal())
            seen.push_back({z, line});
    }
    // The capsule (radius 0.5) meets the box (half 0.5) when their centres are within 1.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].second, "pickup enter Player") << "the earlier-created collider's object first";
    EXPECT_EQ(seen[1].second, "player enter Pickup");
    EXPECT_NEAR(seen[0].first, 4.1f, 1e-4f);
    EXPECT_EQ(seen[2].second, "pickup exit Player");
    EXPECT_EQ(seen[3].second, "player exit Pickup");
    EXPECT_NEAR(seen[2].first, 6.1f, 1e-4f);
}

// The pickup carries two logs and the player one, so one overlap gives three lines: the pickup's
// components in the order they were added, then the player's.
TEST_F(TriggerTest, EveryComponentOfBothObjectsReceivesTheOtherCollider) {
    Build(5);
    EventLog* pickupSecond = Log(pickup, "pickup2");
    pickupSecond->SetEnabled(false);
    playerLog->SetEnabled(false);
    Collider* seenByPickup = nullptr;
    Collider* seenByPlayer = nullptr;
    // The hooks run in addition to the journal entry. They keep the address of the collider passed
    // in, which the journal's text, holding just the object's name, could not check.
    pickupLog->onTriggerEnter = [&](Collider& other) { seenByPickup = &other; };
    playerLog->onTriggerEnter = [&](Collider& other) { seenByPlayer = &other; };
    rt.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("pickup enter Player", "pickup2 enter Player", "player enter Pickup"))
        << "disabled components receive physics events too";
    EXPECT_EQ(seenByPickup, playerCollider);
    EXPECT_EQ(seenByPlayer, pickupCollider);
}

TEST_F(TriggerTest, StayingInsideReportsNothingMore) {
    Build(5);
    rt.Step();
    // Discards the enter events of the first step so that the final check sees just what the moves
    // produce.
    TakeJournal();
    // The centres end up about half a unit apart, well below the 1 at which the shapes separate,
    // so the overlap is unbroken throughout.
    for (float z = 5; z < 5.5f; z += 0.1f) {
        player->SetPosition({0, 1, z});
        rt.Step();
    }
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

// [SECTION] Leaving the world while inside: forgotten, no exit; back while still inside: no
// second enter until the two have been apart.

enum class Leave { DeactivateObject, DisableCollider, DestroyCollider, DestroyObject };
// One way of leaving combined with the side that leaves. The name becomes the suffix of the
// generated test's name, so it must be unique and a valid identifier part.
struct LeaveCase {
    const char* name;
    Leave how;
    bool onPlayer; // the player (body side) leaves, else the pickup (static side)
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Runs in phases: enter, leave while inside, come back while still inside, move apart, enter
// again, exit. The destroy cases stop after the second phase because there is nothing to bring
// back.
TEST_P(TriggerLeaveTest, NoExitAndNoSecondEnterUntilApart) {
    const LeaveCase& c = GetParam();
    Build(5);
    rt.Step();
    ASSERT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
    SceneObject* target = c.onPlayer ? player : pickup;
    // The cast gives both branches of the conditional a common type; without it a capsule pointer
    // and a box pointer do not convert to each other.
    Collider* collider = c.onPlayer ? static_cast<Collider*>(playerCollider) : pickupCollider;
    switch (c.how) {
    case Leave::DeactivateObject:
        target->SetActive(false);
        break;
    case Leave::DisableCollider:
        collider->SetEnabled(false);
        break;
    case Leave::DestroyCollider:
        Destroy(collider);
        break;
    case Leave::DestroyObject:
        Destroy(target);
        break;
    }
    rt.RunFrames(3);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "no exit for a collider that left while inside";
    // Of the two colliders one is left. Deactivating the object, disabling the collider and
    // destroying either one all take the collider out of the world's count.
    EXPECT_EQ(world.ColliderCount(), 1);

    switch (c.how) {
    case Leave::DeactivateObject:
        target->SetActive(true);
        break;
    case Leave::DisableCollider:
        collider->SetEnabled(true);
        break;
    case Leave::DestroyCollider:
    case Leave::DestroyObject:
        // Gone for good: moving the survivor out reports nothing either.
        if (!c.onPlayer) {
            // Done just when the pickup was destroyed. In the player's cases the player itself or
            // its collider is gone, so there is no survivor to move this way.
            player->SetPosition({0, 1, 20});
            rt.RunFrames(2);
        }
        EXPECT_THAT(TakeJournal(), IsEmpty());
        return;
    }
    rt.RunFrames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "back while still inside: suppressed, no second enter";
    // This step finds both colliders enabled and 15 units apart, which ends the suppression and
    // lets the next overlap count as new.
    player->SetPosition({0, 1, 20});
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "never entered again, so no exit either";
    player->SetPosition({0, 1, 5});
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"))
        << "having left, a new overlap enters as usual";
    player->SetPosition({0, 1, 20});
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup exit Player", "player exit Pickup"));
}

// Four ways of leaving times two sides gives eight cases. Both sides are covered because one has a
// body and the other is static.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"PlayerDeactivated", Leave::DeactivateObject, true},
                                           LeaveCase{"PickupDeactivated", Leave::DeactivateObject, false},
                                           LeaveCase{"PlayerColliderDisabled", Leave::DisableCollider, true},
                                           LeaveCase{"PickupColliderDisabled", Leave::DisableCollider, false},
                                           LeaveCase{"PlayerColliderDestroyed", Leave::DestroyCollider, true},
                                           LeaveCase{"PickupColliderDestroyed", Leave::DestroyCollider,
                                                     false},
                                           LeaveCase{"PlayerDestroyed", Leave::DestroyObject, true},
                                           LeaveCase{"PickupDestroyed", Leave::DestroyObject, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DeactivatingTheParentWhileInsideIsForgottenToo) {
    SceneObject* group = Make("Group");
    Build(5);
    pickup->SetParent(group);
    rt.Step();
    TakeJournal();
    // The pickup's own active flag is not touched; it leaves the world through its parent, and
    // this must count the same as being deactivated directly.
    group->SetActive(false);
    rt.RunFrames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    group->SetActive(true);
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "still inside: suppressed";
}

// How a suppressed pair is cleared: only a step that finds both colliders enabled and apart.
struct ClearCase {
    const char* name;
    bool moveOutWhileAway; // the pickup moves away while the player's collider is disabled
    bool stepApart;        // a step with both enabled and apart before coming back
    std::vector<std::string> expectedWhenBack;
};

class TriggerSuppressionTest : public TriggerTest, public ::testing::WithParamInterface<ClearCase> {};

// All cases first make a suppressed pair by disabling the player's collider while inside.
// NeverApart keeps the pickup at z = 5, so the return is silent. ReEnabledApart has it at 30 when
// the collider comes back, so that step clears the pair. ApartAfterReEnable overlaps on that step
// and is cleared by the extra one.
TEST_P(TriggerSuppressionTest, ClearedOnlyByAStepApart) {
    const ClearCase& c = GetParam();
    Build(5);
    rt.Step();
    ASSERT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
    playerCollider->SetEnabled(false);
    rt.Step();
    if (c.moveOutWhileAway) pickup->SetPosition({0, 1, 30});
    rt.Step();
    playerCollider->SetEnabled(true);
    rt.Step();
    if (c.stepApart) {
        pickup->SetPosition({0, 1, 30});
        rt.Step();
    }
    // Changes nothing in the NeverApart case, where the pickup is still at 5; the other two bring
    // it back from 30.
    pickup->SetPosition({0, 1, 5});
    rt.Step();
    EXPECT_THAT(TakeJournal(), ::testing::ElementsAreArray(c.expectedWhenBack));
}

// The pickup comes first because Build creates it first by default.
const std::vector<std::string> kBothEnter = {"pickup enter Player", "player enter Pickup"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerSuppressionTest,
    ::testing::Values(ClearCase{"NeverApart", false, false, {}},
                      // Apart only while disabled: re-enabled apart, the next step clears it.
                      ClearCase{"ReEnabledApart", true, false, kBothEnter},
                      ClearCase{"ApartAfterReEnable", false, true, kBothEnter}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, SuppressionIsPerPairAndNewCollidersEnterAtOnce) {
    Build(5);
    rt.Step();
    TakeJournal();
    playerCollider->SetEnabled(false);
    rt.Step();
    // A second pickup appears where the player is; and a collider first enabled inside.
    SceneObject* coin = Make("Coin", {0, 1, 5});
    Box(coin, {1, 1, 1}, true);
    SceneObject* gem = Make("Gem", {0, 1, 5});
    BoxCollider* gemCollider = Box(gem, {1, 1, 1}, true);
    // Switched off and on again before any step has run with it, so there is no earlier overlap to
    // remember and it enters like a new collider.
    gemCollider->SetEnabled(false);
    gemCollider->SetEnabled(true);
    playerCollider->SetEnabled(true);
    rt.Step();
    // The coin and the gem have no log, so just the player's half shows, in the order the two were
    // created. The missing "player enter Pickup" is the suppressed pair.
    EXPECT_THAT(TakeJournal(), ElementsAre("player enter Coin", "player enter Gem"))
        << "only the pair seen before is suppressed";
}

TEST_F(TriggerTest, DestroyingASuppressedColliderLeavesNothingBehind) {
    Build(5);
    rt.Step();
    TakeJournal();
    playerCollider->SetEnabled(false);
    rt.Step();
    Destroy(pickup);
    rt.RunFrames(2);
    playerCollider->SetEnabled(true);
    // Stands exactly where the destroyed pickup was, so a leftover suppression wrongly applied to
    // it would show up as a missing enter.
    SceneObject* next = Make("Next", {0, 1, 5});
    Box(next, {1, 1, 1}, true);
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("player enter Next"));
}

// [SECTION] A receiver that deactivates the other object does not cut its half off.

TEST_F(TriggerTest, FirstReceiverDeactivatingTheOtherStillLetsItReceive) {
    struct Order {
        bool playerFirst;
        std::vector<std::string> expected;
    };
    // Both rounds share one runtime and one spot in the level. The second swaps the creation
    // order, and with it the receiver that goes first.
    for (const Order& order : {Order{false, {"pickup enter Player", "player enter Pickup"}},
                               Order{true, {"player enter Pickup", "pickup enter Player"}}}) {
        PhysicsJournal().clear();
        Build(5, order.playerFirst);
        // Whichever receives first hides the other (the player collecting the pickup, or the
        // pickup knocking the player out).
        EventLog* first = order.playerFirst ? playerLog : pickupLog;
        SceneObject* other = order.playerFirst ? pickup : player;
        // The second event is therefore delivered to an object that is already inactive, which the
        // expected list below still demands.
        first->onTriggerEnter = [other](Collider&) { other->SetActive(false); };
        rt.Step();
        EXPECT_THAT(TakeJournal(), ::testing::ElementsAreArray(order.expected));
        EXPECT_FALSE(other->ActiveSelf());
        rt.RunFrames(2);
        EXPECT_THAT(TakeJournal(), IsEmpty()) << "hidden while inside: no exit";
        // Both must be gone before the next round builds at the same place; the one still active
        // would otherwise overlap the new objects and add events.
        Destroy(pickup);
        Destroy(player);
        rt.Step();
    }
}

// [SECTION] Which pairs report

enum class BodyKind { None, Kinematic, Dynamic };
// BodyKind::None means a collider without a Rigidbody, that is, a static one.
struct Side {
    BodyKind body;
    bool trigger;
};
// Side a is created first, so the expected lines start with A's. Its label is lower case and the
// object's name upper case, which tells the receiver from the other party.
struct RuleCase {
    const char* name;
    Side a, b;
    std::vector<std::string> expected;
};

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PairRuleTest, ReportsOnlyWhatTheRuleSays) {
    const RuleCase& c = GetParam();
    auto make = [&](const char* name, const char* label, Vec3 at, Side side) {
        SceneObject* o = Make(name, at);
        if (side.body != BodyKind::None) Body(o, side.body == BodyKind::Kinematic, false);
        Box(o, {1, 1, 1}, side.trigger);
        Log(o, label);
    };
    make("A", "a", {0, 0, 0}, c.a);
    // Unit boxes overlap while their centres are less than 1 apart, so 0.8 leaves them 0.2 into
    // each other from the first step.
    make("B", "b", {0, 0, 0.8f}, c.b);
    rt.Step();
    EXPECT_THAT(TakeJournal(), ::testing::ElementsAreArray(c.expected));
}

const std::vector<std::string> kEnter = {"a enter B", "b enter A"};
const std::vector<std::string> kCollide = {"a collide B", "b collide A"};
const std::vector<std::string> kNone = {};

// The table comes down to two rules. If either side is a trigger, the pair enters as long as at
// least one side has a body of either kind. If both are solid, they collide when at least one is
// dynamic; kinematic against kinematic or static is silent.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairRuleTest,
    ::testing::Values(
        RuleCase{"StaticTriggerStaticSolid", {BodyKind::None, true}, {BodyKind::None, false}, kNone},
        RuleCase{"StaticTriggerStaticTrigger", {BodyKind::None, true}, {BodyKind::None, true}, kNone},
        RuleCase{"KinematicTriggerStaticSolid", {BodyKind::Kinematic, true}, {BodyKind::None, false}, kEnter},
        RuleCase{"StaticTriggerKinematicSolid", {BodyKind::None, true}, {BodyKind::Kinematic, false}, kEnter},
        RuleCase{"KinematicTriggerKinematicTrigger",
                 {BodyKind::Kinematic, true},
                 {BodyKind::Kinematic, true},
                 kEnter},
        RuleCase{"DynamicTriggerStaticSolid", {BodyKind::Dynamic, true}, {BodyKind::None, false}, kEnter},
        RuleCase{"KinematicSolidStaticSolid", {BodyKind::Kinematic, false}, {BodyKind::None, false}, kNone},
        RuleCase{"KinematicSolidKinematicSolid",
                 {BodyKind::Kinematic, false},
                 {BodyKind::Kinematic, false},
                 kNone},
        RuleCase{"DynamicSolidStaticSolid", {BodyKind::Dynamic, false}, {BodyKind::None, false}, kCollide},
        RuleCase{"StaticSolidDynamicSolid", {BodyKind::None, false}, {BodyKind::Dynamic, false}, kCollide},
        RuleCase{
            "DynamicSolidKinematicSolid", {BodyKind::Dynamic, false}, {BodyKind::Kinematic, false}, kCollide},
        RuleCase{
            "DynamicSolidDynamicSolid", {BodyKind::Dynamic, false}, {BodyKind::Dynamic, false}, kCollide}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] Compound bodies

TEST_F(TriggerTest, ChildColliderBelongsToTheParentBodyAndReportsToItToo) {
    SceneObject* pick = Make("Pickup", {0, 1, 5});
    Box(pick, {1, 1, 1}, true);
    Log(pick, "pickup");
    SceneObject* root = Make("Player", {0, 1, 0});
    Body(root, true);
    Capsule(root, 0.5f, 2.0f, true);
    Log(root, "player");
    // The position is in world space even with a parent, so the hand sits 0.8 ahead of the root
    // and keeps that offset when the root moves.
    SceneObject* hand = Make("Hand", {0, 1, 0.8f}, root);
    Sphere(hand, 0.3f);
    Log(hand, "hand");
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "colliders of one body never pair, though they overlap";
    // Only the hand reaches the pickup.
    root->SetPosition({0, 1, 3.9f});
    // With the root at 3.9 the capsule reaches z = 4.4, short of the pickup's face at 4.5. The
    // hand is at 4.7 with radius 0.3 and reaches 5.0, so it alone overlaps.
    rt.Step();
    // The pickup is told of the hand, the object that owns the collider. On the other side the
    // hand hears first, then the object that holds the body.
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Hand", "hand enter Pickup", "player enter Pickup"));
    // Checked first because the comparison below would also pass if both pointers were null.
    ASSERT_NE(hand->GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
    EXPECT_EQ(hand->GetComponent<SphereCollider>()->AttachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, ColliderMovedUnderABodyJoinsIt) {
    Build(-10);
    SceneObject* bag = Make("Bag", {0, 1, 5});
    Sphere(bag, 0.3f, true);
    rt.RunFrames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "two statics never report";
    // The bag keeps its world position at z = 5 although the player stands at -10. What changes is
    // its body: it now belongs to the player's, so the pair with the static pickup starts to
    // report.
    bag->SetParent(player);
    rt.Step();
    // The bag has no log of its own; the second line comes from the player, as owner of the body.
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Bag", "player enter Pickup"));
}

TEST_F(TriggerTest, BodyAddedOrRemovedAtRunTimeChangesWhatReports) {
    SceneObject* zone = Make("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Log(zone, "zone");
    SceneObject* crate = Make("Crate", {0, 0, 0.5f});
    Box(crate);
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    Rigidbody* body = Body(crate, true);
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone enter Crate"));
    // Unlike a collider that leaves the world, which is forgotten without a word, both colliders
    // remain here, so losing the body ends the pair with an exit.
    Destroy(body);
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("zone exit Crate"))
        << "still there, but the pair no longer counts";
}

TEST_F(TriggerTest, InstantiatedCopiesTakePartAsNewColliders) {
    Build(5);
    rt.Step();
    TakeJournal();
    // The copy brings its own collider and log, and the log keeps the label "pickup". That is why
    // the copy's line below reads "pickup enter Player".
    SceneObject* copy = Instantiate(*pickup);
    copy->name = "Copy";
    // The copy's collider counts at once, before any step has run.
    EXPECT_EQ(world.ColliderCount(), 3);
    rt.Step();
    // The copy was created last, so the player's collider comes first in its pair.
    EXPECT_THAT(TakeJournal(), ElementsAre("player enter Copy", "pickup enter Player"));
    Destroy(pickup);
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "the original going does not end the copy's pair";
}

// [SECTION] Statics read from the transform and fields each step

TEST_F(TriggerTest, StaticTriggerMovedOrResizedByCodeIsSeen) {
    Build(0);
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    pickupCollider->size = {1, 1, 10}; // now reaches z = 0, inside the capsule
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
    // Back to a unit box, the pickup starts at z = 4.5 while the capsule ends at 0.5. Both
    // colliders are still in the world, so this is a normal exit.
    pickupCollider->size = {1, 1, 1};
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup exit Player", "player exit Pickup"));
    pickup->SetPosition({0, 1, 0.5f});
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
}

TEST_F(TriggerTest, StaticInsideAMovingParentFollowsIt) {
    SceneObject* segment = Make("Segment", {0, 0, 50});
    SceneObject* coin = Make("Coin", {0, 1, 55}, segment);
    Box(coin, {1, 1, 1}, true);
    Log(coin, "coin");
    // Made by hand instead of through Build, whose pickup would sit at z = 5 as well and overlap
    // the player from the first step. This player has no log, so just the coin's line is expected.
    player = Make("Player", {0, 1, 5});
    Body(player, true);
    Capsule(player, 0.5f, 2.0f, true);
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    // The coin sits 5 ahead of the segment, so moving the segment from 50 to 0 carries it from 55
    // to 5, onto the player.
    segment->SetPosition({0, 0, 0}); // the level segment is recycled closer
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("coin enter Player"));
}

TEST_F(TriggerTest, IgnoredLayersNeverPair) {
    Build(5);
    player->layer = 8;
    pickup->layer = 9;
    world.IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter. The call
    // further down lifts the rule with the pair swapped as well.
    EXPECT_TRUE(world.IsLayerCollisionIgnored(9, 8));
    rt.RunFrames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    world.IgnoreLayerCollision(9, 8, false);
    // The overlap existed all along, but an ignored pair is not remembered as seen, so it enters
    // now instead of being suppressed.
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
}

// [SECTION] Events come from physics steps only

TEST_F(TriggerTest, EventsArriveOnlyInsideFixedSteps) {
    // Time adds up to 0.02, 0.04 and 0.06 over the first three frames, so frame 3 runs a step and
    // leaves 0.01. Frames 4 and 5 bring that to 0.03 and 0.05, which puts the second step in frame
    // 5.
    Time::SetFixedDeltaTime(0.05f); // a step every 2.5 frames of 0.02 s
    Build(5);
    rt.Step();
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "no physics step yet";
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
    EXPECT_THAT(pickupLog->frames, ElementsAre(3));
    player->SetPosition({0, 1, 20});
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "moved out, but no step in frame 4";
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup exit Player", "player exit Pickup"));
    EXPECT_TRUE(pickupLog->allInFixedStep);
    EXPECT_TRUE(playerLog->allInFixedStep);
}

TEST_F(TriggerTest, NothingHappensWhileTimeIsStopped) {
    Build(0);
    rt.Step();
    Time::SetTimeScale(0);
    // Moved while no steps run. The overlap is noticed by the first step after time resumes, not
    // at the moment of the move.
    player->SetPosition({0, 1, 5});
    rt.RunFrames(10);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    Time::SetTimeScale(1);
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("pickup enter Player", "player enter Pickup"));
}

// [SECTION] Installing the world

TEST(PhysicsInstallTest, CollidersEnabledBeforeInstallJoinAndInstallIsOnce) {
    // This test does not use the PhysicsTest fixture, so it has to empty the shared journal itself
    // and install its own world.
    PhysicsJournal().clear();
    Runtime rt(OneStepPerFrame());
    Scene& scene = rt.Scenes().ActiveScene();
    SceneObject* zone = scene.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<EventLog>()->label = "zone";
    SceneObject* mover = scene.CreateObject("Mover");
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    // Neither object is given a position, so the default box and sphere lie on top of each other
    // from the start.
    mover->AddComponent<SphereCollider>();
    EXPECT_EQ(PhysicsWorld::Of(rt), nullptr);
    rt.Step();
    EXPECT_THAT(PhysicsJournal(), IsEmpty()) << "no world, no physics";
    PhysicsWorld& world = PhysicsWorld::Install(rt);
    // A second call returns the world that is already there instead of making another one.
    EXPECT_EQ(&PhysicsWorld::Install(rt), &world);
    EXPECT_EQ(PhysicsWorld::Current(), &world);
    // Install picks up components that were enabled before it ran: two colliders, and the mover's
    // single body.
    EXPECT_EQ(world.ColliderCount(), 2);
    EXPECT_EQ(world.BodyCount(), 1);
    rt.Step();
    EXPECT_THAT(PhysicsJournal(), ElementsAre("zone enter Mover"));
}

} // namespace
} // namespace engine::test
