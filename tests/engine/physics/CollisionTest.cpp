// Bodies: falling, landing and resting on floors and stairs, forces, constraints, switching
// kinematic to dynamic, and the collision events they raise.

#include "PhysicsFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

class BodyTest : public PhysicsTest {};

// The floor's top is y = 0, so a unit box rests with its centre at 0.5. The 2.5 m fall takes about
// 0.7 s of the 2 s run; the remaining time checks that lasting contact raises no further event.
TEST_F(BodyTest, FallingBoxLandsOnceAndRestsOnTheFloor) {
    SceneObject* floor = Floor();
    EventLog* floorLog = Log(floor, "floor");
    SceneObject* box = Make("Box", {0, 3, 0});
    Box(box);
    Rigidbody* body = Body(box, false);
    EventLog* boxLog = Log(box, "box");
    rt.RunSeconds(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("floor collide Box", "box collide Floor"))
        << "one landing, one event";
    EXPECT_NEAR(box->Position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(body->velocity.Length(), 0.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(box->Rotation(), Quat::Identity())) << "contacts do not turn a body";

    // The impact speed below gets a tolerance of 0.3 because gravity adds 9.81 * 0.02, about 0.2
    // m/s, per step, and the hit falls somewhere within one.
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    const Collision& hit = boxLog->collisions[0];
    EXPECT_EQ(hit.object, floor);
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the floor is static";
    EXPECT_TRUE(ApproxEqual(hit.normal, Vec3::Up(), 1e-4f)) << "from the floor towards the box";
    // Dropped 2.5 m: about sqrt(2 g h) = 7 m/s downwards at impact.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit.point.x, 0.0f, 0.01f);

    // The floor sees the same hit mirrored: normal and relative velocity change sign, and
    // `rigidbody` is now the box's.
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& seen = floorLog->collisions[0];
    EXPECT_EQ(seen.object, box);
    EXPECT_EQ(seen.rigidbody, body);
    EXPECT_TRUE(ApproxEqual(seen.normal, -Vec3::Up(), 1e-4f));
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
}

struct RestCase {
    const char* name;
    int shape; // 0 box, 1 sphere, 2 capsule
    // Centre to lowest point: 0.6 / 2 for the box, the radius for the sphere, 1.0 / 2 for the
    // capsule, whose height includes its round ends.
    float restingHalfHeight;
};

class RestTest : public BodyTest, public ::testing::WithParamInterface<RestCase> {};

// Stairs of boxes, each step 1 m deep and 0.3 m higher; a body dropped over each step rests on it.
TEST_P(RestTest, RestsOnEveryStairStep) {
    const RestCase& c = GetParam();
    for (int i = 0; i < 4; ++i) {
        // Each step is a block standing on y = 0, so its centre is at half its top: step 3 has top
        // 1.2, centre 0.6, and spans z 3 to 4.
        const float top = 0.3f * static_cast<float>(i + 1);
        SceneObject* step = Make(fmt::format("Step{}", i), {0, top * 0.5f, static_cast<float>(i) + 0.5f});
        Box(step, {2, top, 1});
    }
    std::vector<SceneObject*> dropped;
    for (int i = 0; i < 4; ++i) {
        // The widest body is 0.6 m on a step 1 m deep, which leaves 0.2 m on both sides and keeps
        // it clear of the next, higher step.
        SceneObject* o = Make(fmt::format("Body{}", i), {0, 3, static_cast<float>(i) + 0.5f});
        if (c.shape == 0)
            Box(o, {0.6f, 0.6f, 0.6f});
        else if (c.shape == 1)
            Sphere(o, 0.3f);
        else
            Capsule(o, 0.2f, 1.0f);
        Body(o, false);
        dropped.push_back(o);
    }
    rt.RunSeconds(2);
    for (int i = 0; i < 4; ++i) {
        const float top = 0.3f * static_cast<float>(i + 1);
        EXPECT_NEAR(dropped[static_cast<size_t>(i)]->Position().y, top + c.restingHalfHeight, 2e-3f)
            << "step " << i;
        EXPECT_NEAR(dropped[static_cast<size_t>(i)]->Position().z, static_cast<float>(i) + 0.5f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestTest,
                         ::testing::Values(RestCase{"Box", 0, 0.3f}, RestCase{"Sphere", 1, 0.3f},
                                           RestCase{"Capsule", 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
    const char* name;
    float floorThickness;
    int shape; // 0 box, 1 sphere
    float height;
};

class FastFallTest : public BodyTest, public ::testing::WithParamInterface<FallCase> {};

// At 20-30 m/s a body moves 0.4-0.6 m per step, more than its own size: it must still land.
TEST_P(FastFallTest, DoesNotPassThroughAThinFloor) {
    const FallCase& c = GetParam();
    // Half the thickness below zero puts the top at y = 0 whatever the case: 0.02 gives a centre
    // of -0.01.
    SceneObject* floor = Make("Floor", {0, -c.floorThickness * 0.5f, 0});
    Box(floor, {10, c.floorThickness, 10});
    SceneObject* o = Make("Falling", {0, c.height, 0});
    if (c.shape == 0)
        Box(o, {0.3f, 0.3f, 0.3f});
    else
        Sphere(o, 0.15f);
    Body(o, false);
    // The highest drop, 33.1 m, takes about 2.6 s, so 3 s leaves time to come to rest.
    rt.RunSeconds(3);
    EXPECT_NEAR(o->Position().y, 0.15f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Heights, FastFallTest,
                         ::testing::Values(FallCase{"BallOnPlaneFrom20", 0, 1, 20},
                                           FallCase{"BallOnPlaneFrom27", 0, 1, 27.3f},
                                           FallCase{"BallOnPlaneFrom33", 0, 1, 33.1f},
                                           FallCase{"BallOnThinFloorFrom24", 0.02f, 1, 24.6f},
                                           FallCase{"BoxOnPlaneFrom21", 0, 0, 21.7f},
                                           FallCase{"BoxOnPlaneFrom30", 0, 0, 30},
                                           FallCase{"BoxOnThinFloorFrom26", 0.02f, 0, 26.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
    const char* name;
    float gap;
    bool touches;
};

class ContactOffsetTest : public BodyTest, public ::testing::WithParamInterface<GapCase> {};

// Solids within contactOffset (0.01) count as touching, so a body resting on a floor stays in
// contact however the rounding falls.
TEST_P(ContactOffsetTest, SolidsThatCloseCountAsTouching) {
    SceneObject* floor = Floor();
    Log(floor, "floor");
    // The box reaches 0.5 below its centre, so `gap` is the clear space above the floor.
    SceneObject* o = Make("Hovering", {0, 0.5f + GetParam().gap, 0});
    Box(o);
    // No gravity, so the gap holds. With it, two steps would fall 9.81 * 0.02^2 * 3 = 0.0118 m and
    // bring even the 0.012 gap into touching range.
    Body(o, false, false);
    rt.RunFrames(2);
    if (GetParam().touches)
        EXPECT_THAT(TakeJournal(), ElementsAre("floor collide Hovering"));
    else
        EXPECT_THAT(TakeJournal(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gaps, ContactOffsetTest,
                         ::testing::Values(GapCase{"Touching", 0, true},
                                           GapCase{"WithinOffset", 0.008f, true},
                                           GapCase{"BeyondOffset", 0.012f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicCarriedObjectMadeDynamicFallsAndRests) {
    Floor();
    SceneObject* carrier = Make("Carrier", {0, 2, 0});
    Body(carrier, true);
    // The position is in world space even with a parent given: the carrier is at y 2 and the
    // bouquet is later found at 2.5.
    SceneObject* bouquet = Make("Bouquet", {0, 2.5f, 0.5f}, carrier);
    Box(bouquet, {0.4f, 0.4f, 0.4f});
    Rigidbody* body = Body(bouquet, true);
    rt.RunSeconds(0.5);
    EXPECT_NEAR(bouquet->Position().y, 2.5f, 1e-5f) << "held while kinematic";
    bouquet->SetParent(nullptr);
    body->isKinematic = false;
    // Five steps fall 9.81 * 0.0004 * 15 = 0.059 m, to about 2.441, just under the limit of 2.45.
    rt.RunFrames(5);
    EXPECT_LT(bouquet->Position().y, 2.45f) << "falls once dynamic";
    rt.RunSeconds(2);
    EXPECT_NEAR(bouquet->Position().y, 0.2f, 1e-3f);
    EXPECT_NEAR(bouquet->Position().z, 0.5f, 1e-4f);
}

TEST_F(BodyTest, DynamicChildOfAMovingParentIsCarriedWhileItFalls) {
    Floor();
    SceneObject* carrier = Make("Carrier", {0, 2, 0});
    SceneObject* child = Make("Child", {0, 2, 0}, carrier);
    Box(child, {0.4f, 0.4f, 0.4f});
    Body(child, false);
    for (int i = 0; i < 50; ++i) {
        // The carrier moves before the step, so physics has to add the child's fall to the
        // transform it finds; writing back a position of its own would lose the 0.1 m per frame,
        // 50 * 0.1 = 5 in total.
        carrier->Translate({0, 0, 0.1f});
        rt.Step();
    }
    EXPECT_NEAR(child->Position().z, 5.0f, 1e-3f) << "the transform stays authoritative";
    EXPECT_NEAR(child->Position().y, 0.2f, 1e-3f);
}

TEST_F(BodyTest, BodyAddedAtRunTimeFliesWithAnImpulse) {
    SceneObject* bouquet = Make("Bouquet", {0, 1, 0});
    Sphere(bouquet, 0.2f);
    rt.Step();
    auto* body = bouquet->AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    // 6 / 2 kg = 3 m/s, read back before another step has run. The mass is set first because the
    // impulse is divided by it at once.
    body->AddForce({0, 0, 6}, ForceMode::Impulse);
    EXPECT_TRUE(ApproxEqual(body->velocity, {0, 0, 3})) << "an impulse changes the velocity at once";
    rt.RunFrames(10);
    EXPECT_NEAR(bouquet->Position().z, 3 * 10 * 0.02f, 1e-4f);
    EXPECT_NEAR(bouquet->Position().y, 1.0f, 1e-6f);
}

TEST_F(BodyTest, ThrownWithGravityFollowsTheArc) {
    SceneObject* o = Make("Thrown", {0, 10, 0});
    Sphere(o, 0.1f);
    Rigidbody* body = Body(o, false);
    body->AddForce({0, 5, 4}, ForceMode::VelocityChange);
    rt.RunFrames(50); // 1 s
    // Semi-implicit Euler: y = y0 + vy t - g dt^2 n (n + 1) / 2.
    const float dt = 0.02f;
    // The velocity is updated before the position, so the fall is 9.81 * 0.0004 * 1275 = 5.003 m
    // and not the exact 4.905; y ends near 9.997. The tolerance of 1e-3 tells the two apart.
    const float expectedY = 10 + 5 * 1.0f - 9.81f * dt * dt * 50 * 51 / 2;
    EXPECT_NEAR(o->Position().y, expectedY, 1e-3f);
    EXPECT_NEAR(o->Position().z, 4.0f, 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity; // after one step, for 10 units on a 2 kg body
};

class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsRule) {
    SceneObject* o = Make("O");
    Sphere(o);
    Rigidbody* body = Body(o, false, false);
    body->mass = 2;
    body->AddForce({10, 0, 0}, GetParam().mode);
    rt.Step();
    EXPECT_NEAR(body->velocity.x, GetParam().expectedVelocity, 1e-5f);
    // A second step would add the force again if it were not cleared after the first.
    rt.Step();
    EXPECT_NEAR(body->velocity.x, GetParam().expectedVelocity, 1e-5f) << "applied once";
}

// Force divides by mass and acts over the step, 10 / 2 * 0.02 = 0.1; Acceleration leaves mass out,
// 0.2; Impulse leaves the step out, 5; VelocityChange leaves out both, 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicBodyIgnoresForcesAndGravity) {
    SceneObject* o = Make("O", {0, 5, 0});
    Sphere(o);
    Rigidbody* body = Body(o, true);
    body->AddForce({0, 0, 10}, ForceMode::Impulse);
    body->AddForce({0, 0, 10});
    rt.RunFrames(10);
    EXPECT_TRUE(ApproxEqual(o->Position(), {0, 5, 0}));
    EXPECT_TRUE(ApproxEqual(body->velocity, {}));
}

TEST_F(BodyTest, DragSlowsAndConstraintsFreezeAxes) {
    SceneObject* o = Make("O", {0, 5, 0});
    Sphere(o);
    Rigidbody* body = Body(o, false);
    body->constraints = kFreezePositionY | kFreezePositionX;
    body->drag = 1;
    body->velocity = {3, 0, 2};
    rt.Step();
    // Drag divides by 1 + drag * dt: 2 / 1.02 = 1.9608. Multiplying by 1 - drag * dt would give
    // 1.96, which the tolerance rejects.
    EXPECT_NEAR(body->velocity.z, 2 / (1 + 0.02f), 1e-5f);
    rt.RunFrames(20);
    EXPECT_NEAR(o->Position().y, 5.0f, 1e-6f) << "gravity does not move a frozen axis";
    EXPECT_NEAR(o->Position().x, 0.0f, 1e-6f);
    EXPECT_GT(o->Position().z, 0.5f);
}

TEST_F(BodyTest, AngularVelocityTurnsUnlessRotationIsFrozen) {
    SceneObject* spinner = Make("Spinner");
    Sphere(spinner);
    Rigidbody* body = Body(spinner, false, false);
    body->angularDrag = 0;
    // Degrees per second: 50 steps of 1.8 degrees make 90. Angular drag is zeroed above since it
    // would leave the turn short.
    body->angularVelocity = {0, 90, 0};
    rt.RunFrames(50);
    EXPECT_NEAR(Angle(spinner->Rotation(), Quat::Identity()), 90.0f, 0.01f);
    // angularVelocity is not reset here, so the constraint alone has to hold the rotation.
    body->constraints = kFreezeRotation;
    const Quat held = spinner->Rotation();
    rt.RunFrames(10);
    EXPECT_TRUE(ApproxEqual(spinner->Rotation(), held));
}

TEST_F(BodyTest, MovedKinematicPushesADynamicBodyAndBothAreTold) {
    Floor();
    SceneObject* crate = Make("Crate", {0, 0.5f, 0});
    Box(crate);
    Body(crate, false);
    Log(crate, "crate");
    SceneObject* pusher = Make("Pusher", {-2, 0.5f, 0});
    Box(pusher);
    Rigidbody* kin = Body(pusher, true);
    Log(pusher, "pusher");
    rt.RunFrames(5);
    TakeJournal(); // the crate settling on the floor
    // Both boxes are 1 m wide, so they meet when the pusher reaches x = -1, after 20 of the 30
    // moves; the last 10 push the crate from 0 to 0.5.
    for (int i = 0; i < 30; ++i) {
        kin->MovePosition(pusher->Position() + Vec3{0.05f, 0, 0});
        rt.Step();
    }
    EXPECT_THAT(TakeJournal(), ElementsAre("crate collide Pusher", "pusher collide Crate"));
    EXPECT_NEAR(crate->Position().x, pusher->Position().x + 1.0f, 1e-3f) << "pushed ahead, touching";
    EXPECT_NEAR(pusher->Position().x, -2 + 30 * 0.05f, 1e-4f) << "nothing moves a kinematic body";
    EXPECT_NEAR(crate->Position().y, 0.5f, 1e-3f);
    const auto& seen = crate->GetComponent<EventLog>()->collisions;
    // The crate has hit the floor as well, so the pusher's entry is looked up by object and not by
    // index.
    auto it = std::find_if(seen.begin(), seen.end(), [&](const Collision& c) { return c.object == pusher; });
    ASSERT_NE(it, seen.end());
    const Collision& c = *it;
    EXPECT_TRUE(ApproxEqual(c.normal, Vec3::Right(), 1e-4f));
    // Own velocity minus the other's: 0 - 2.5 m/s. MovePosition gives the pusher that speed, 0.05
    // m in a 0.02 s step.
    EXPECT_NEAR(c.relativeVelocity.x, -0.05f / 0.02f, 1e-3f) << "the pusher came at 2.5 m/s";
}

TEST_F(BodyTest, SlidesAlongAWallWithoutStopping) {
    Floor();
    // The wall's near face is at 1 - 0.5 = 0.5, so a ball of radius 0.2 at x 0.3 touches it from
    // the start.
    SceneObject* wall = Make("Wall", {1, 1, 0});
    Box(wall, {1, 2, 20});
    SceneObject* ball = Make("Ball", {0.3f, 0.2f, 0});
    Sphere(ball, 0.2f);
    Rigidbody* body = Body(ball, false);
    body->velocity = {1, 0, 2}; // into the wall and along it
    rt.RunFrames(25);
    EXPECT_NEAR(ball->Position().x, 0.5f - 0.2f, 1e-3f) << "held out of the wall";
    // The part of the velocity into the wall is taken away and the rest kept: 2 m/s * 25 * 0.02 s
    // = 1 m along it.
    EXPECT_NEAR(ball->Position().z, 1.0f, 1e-3f) << "keeps its speed along the wall";
    EXPECT_NEAR(body->velocity.x, 0.0f, 1e-4f);
}

TEST_F(BodyTest, OverlappingDynamicBodiesPartByInverseMass) {
    SceneObject* light = Make("Light", {0, 0, 0});
    Box(light);
    Body(light, false, false)->mass = 1;
    SceneObject* heavy = Make("Heavy", {0.8f, 0, 0});
    Box(heavy);
    Body(heavy, false, false)->mass = 3;
    // Unit boxes 0.8 apart overlap by 0.2. Inverse masses 1 and 1/3 split that 3 to 1: light moves
    // 0.15, heavy 0.05, and one step is enough to part them.
    rt.Step();
    EXPECT_NEAR(light->Position().x, -0.15f, 1e-4f) << "three quarters of the 0.2 overlap";
    EXPECT_NEAR(heavy->Position().x, 0.85f, 1e-4f) << "one quarter";
}

TEST_F(BodyTest, StackedDynamicBoxesSettle) {
    Floor();
    SceneObject* lower = Make("Lower", {0, 0.5f, 0});
    Box(lower);
    Body(lower, false);
    SceneObject* upper = Make("Upper", {0, 2, 0});
    Box(upper);
    Body(upper, false);
    rt.RunSeconds(3);
    // The tolerances are wider than for a single box: here the upper one rests on a body that can
    // move too.
    EXPECT_NEAR(lower->Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(upper->Position().y, 1.5f, 0.02f);
}

TEST_F(BodyTest, KinematicAgainstStaticOrKinematicIsSilentButTriggersStillReport) {
    SceneObject* wall = Make("Wall", {0, 0, 0});
    Box(wall);
    Log(wall, "wall");
    SceneObject* runner = Make("Runner", {0, 0, 3});
    Body(runner, true);
    Capsule(runner, 0.5f, 2.0f, true);
    // Without a body of its own the shell belongs to the runner's, so it must be just as silent
    // against the wall.
    SceneObject* shell = Make("Shell", {0, 0, 0}, runner);
    Box(shell, {0.8f, 0.8f, 0.8f}); // a solid part of the same kinematic body
    Log(runner, "runner");
    // A first step with the two apart, so that the enter events come from the move. At z 0.5 the
    // shell spans 0.1 to 0.9 and the wall ends at 0.5, an overlap of 0.4.
    rt.Step();
    runner->SetPosition({0, 0, 0.5f});
    rt.Step();
    // The runner's solid shell enters the wall: silent. Its trigger capsule reports the wall.
    EXPECT_THAT(TakeJournal(), ElementsAre("wall enter Runner", "runner enter Wall"));
    EXPECT_TRUE(ApproxEqual(runner->Position(), {0, 0, 0.5f})) << "a kinematic body is not pushed";
}

} // namespace
} // namespace engine::test
