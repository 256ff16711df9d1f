// The locomotion walks forward by the gait, follows the ground through the physics ray cast
// (up and down a staircase of boxes, and off a ledge) and keeps the animator parameters.

#include "MovementFixture.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "game/movement/runnerController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace game::test {
namespace {

using engine::Vec3;

// Surfaces along z: flat ground, five steps of 0.3 up, a plateau, three steps down, then a ledge
// down to a floor 2.6 below the last step.
struct Slab {
    // A slab covers z0 up to but not including z1, with its upper face at height top.
    float z0, z1, top;
};
// The slabs adjoin without gaps, so each z from -5 to just under 40 has exactly one surface.
const std::vector<Slab> kTrack = {
    {-5, 5, 0},     {5, 6, 0.3f},   {6, 7, 0.6f},   {7, 8, 0.9f},   {8, 9, 1.2f},    {9, 10, 1.5f},
    {10, 12, 1.5f}, {12, 13, 1.2f}, {13, 14, 0.9f}, {14, 15, 0.6f}, {15, 40, -2.0f},
};

// At a shared edge the later slab wins: z = 5 gives 0.3, not 0. Off the track the result is NAN,
// which the staircase test catches with isnan.
float SurfaceAt(float z) {
    for (const Slab& s : kTrack)
        if (z >= s.z0 && z < s.z1) return s.top;
    return NAN;
}
// The 0.15 margin is wider than the 0.1 walked per frame, so a frame in the middle of a step
// change is left out. Checking z0 is enough, because a slab's end is the next one's start.
bool NearAnEdge(float z) {
    for (const Slab& s : kTrack)
        if (std::fabs(z - s.z0) < 0.15f) return true;
    return false;
}

struct LocomotionWorld : MovementWorld {
    LocomotionWorld() {
        engine::PhysicsWorld::Install(rt);
        for (const Slab& s : kTrack) {
            engine::SceneObject* box = Make("Slab");
            // Below the lowest surface at -2, so no box gets a zero or negative height. For top
            // 0.3 the centre is -1.35 and the height 3.3, which puts the upper face back at 0.3.
            const float bottom = -3;
            box->SetPosition({0, (s.top + bottom) / 2, (s.z0 + s.z1) / 2});
            auto* c = box->AddComponent<engine::BoxCollider>();
            c->size = {6, s.top - bottom, s.z1 - s.z0};
        }
        character = Make("Character");
        // The pickup trigger with its kinematic body must not count as ground.
        auto* body = character->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        auto* trigger = character->AddComponent<engine::CapsuleCollider>();
        trigger->isTrigger = true;
        trigger->center = {0, 1, 0};
        animator = character->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": [
                {"name": "InputVertical", "type": "float"}, {"name": "InputHorizontal", "type": "float"},
                {"name": "InputMagnitude", "type": "float"}, {"name": "IsGrounded", "type": "bool"},
                {"name": "IsStrafing", "type": "bool"}, {"name": "IsSprinting", "type": "bool"},
                {"name": "GroundDistance", "type": "float"}],
               "states": [{"name": "Idle"}]})"),
            "RunnerTest", "RunnerTest.json", [](const std::string&) { return nullptr; }));
        runner = character->AddComponent<runnerController>();
        runner->freeSpeed = {6, 6, 6}; // 0.1 per frame whatever the gait
        rt.Step();
    }

    // Member initialisers run before the constructor body, so the animation system is in place
    // before physics is installed and the animator is added.
    engine::AnimationSystem& anim = engine::AnimationSystem::Install(rt);
    engine::SceneObject* character = nullptr;
    engine::Animator* animator = nullptr;
    runnerController* runner = nullptr;
};

TEST(Locomotion, StandsAtZeroAndWalksForwardAlongItsFacing) {
    LocomotionWorld w;
    // The gait is a static value that outlives a test's world, so it is set explicitly here.
    PlayerController::runnerForwardValue = 0;
    w.rt.RunFrames(10);
    EXPECT_TRUE(engine::ApproxEqual(w.character->Position(), Vec3{0, 0, 0}, 1e-5f));
    EXPECT_FLOAT_EQ(w.animator->GetFloat("InputMagnitude"), 0.0f);

    PlayerController::runnerForwardValue = 1.25f;
    w.rt.RunFrames(10);
    // Ten frames at 0.1 each.
    EXPECT_NEAR(w.character->Position().z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(w.character->Position().x, 0.0f) << "never moves sideways by itself";

    PlayerController::runnerForwardValue = -1; // never backwards
    w.rt.RunFrames(5);
    EXPECT_NEAR(w.character->Position().z, 1.0f, 1e-4f);

    // An ending turns the character: it walks where it faces, on the level.
    PlayerController::runnerForwardValue = 1.25f;
    // A yaw of 90 turns forward to +x, so ten more frames add 1 to x and leave z at 1.
    w.character->SetEulerAngles({0, 90, 0});
    w.rt.RunFrames(10);
    EXPECT_NEAR(w.character->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.character->Position().z, 1.0f, 1e-4f);
}

TEST(Locomotion, FollowsAStaircaseUpAndDownAndFallsOffALedge) {
    LocomotionWorld w;
    PlayerController::runnerForwardValue = 1.25f;
    bool sawFall = false;
    int checked = 0;
    // 200 frames at 0.1 end near z = 20: past the ledge at 15, with time to land, and well short
    // of the track's end at 40.
    for (int frame = 0; frame < 200; ++frame) {
        w.rt.Step();
        const Vec3 p = w.character->Position();
        const float surface = SurfaceAt(p.z);
        ASSERT_FALSE(std::isnan(surface)) << "walked off the test track at z " << p.z;
        // Away from the edges the height must match the surface exactly, going down as well as up;
        // a lagging or hopping walker would fail here.
        if (p.z < 15 && !NearAnEdge(p.z)) {
            ASSERT_NEAR(p.y, surface, 1e-4f) << "z " << p.z;
            ASSERT_TRUE(w.animator->GetBool("IsGrounded")) << "z " << p.z;
            ASSERT_FLOAT_EQ(w.animator->GetFloat("GroundDistance"), 0.0f) << "z " << p.z;
            ++checked;
        }
        if (p.z > 15.2f && !w.runner->isGrounded) {
            sawFall = true;
            EXPECT_FALSE(w.animator->GetBool("IsGrounded"));
            // In the air the parameter holds the height above the floor at -2, not the distance
            // from the ledge just left.
            EXPECT_NEAR(w.animator->GetFloat("GroundDistance"), p.y - (-2.0f), 1e-4f);
            EXPECT_GT(w.animator->GetFloat("GroundDistance"), 0.0f);
        }
    }
    // Guards against a loop that checked nothing. About 150 frames precede the ledge and roughly
    // three are skipped at each edge, which leaves well over 100.
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(sawFall) << "a 2.6 drop is a fall, not a step";
    EXPECT_NEAR(w.character->Position().y, -2.0f, 1e-4f) << "landed on the floor below";
    EXPECT_TRUE(w.animator->GetBool("IsGrounded"));
    EXPECT_FLOAT_EQ(w.animator->GetFloat("GroundDistance"), 0.0f);
}

TEST(Locomotion, KeepsTheAnimatorParametersForEveryGait) {
    LocomotionWorld w;
    struct Case {
        float input;
        bool sprinting;
    };
    // Only 1.5 counts as sprinting; 1.25 does not. The three moving cases advance 0.3 in all, so
    // the character stays on the flat first slab.
    for (Case c : {Case{1.0f, false}, Case{1.25f, false}, Case{1.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.input);
        PlayerController::runnerForwardValue = c.input;
        // One frame must be enough: the parameters are expected to take the new value at once,
        // without damping.
        w.rt.Step();
        EXPECT_FLOAT_EQ(w.animator->GetFloat("InputVertical"), c.input);
        EXPECT_FLOAT_EQ(w.animator->GetFloat("InputHorizontal"), 0.0f);
        // The magnitude is the gait value itself and is not limited to 1, so 1.25 and 1.5 stay
        // distinguishable.
        EXPECT_FLOAT_EQ(w.animator->GetFloat("InputMagnitude"), c.input);
        EXPECT_TRUE(w.animator->GetBool("IsGrounded"));
        EXPECT_FALSE(w.animator->GetBool("IsStrafing"));
        EXPECT_EQ(w.animator->GetBool("IsSprinting"), c.sprinting);
        EXPECT_FLOAT_EQ(w.animator->GetFloat("GroundDistance"), 0.0f);
    }
}

TEST(Locomotion, KeepsItsHeightWhereThereIsNoGroundAtAll) {
    // The plain world has no slabs, so a physics world exists but a ground ray finds nothing.
    MovementWorld world;
    engine::PhysicsWorld::Install(world.rt);
    engine::SceneObject* c = world.Make("Character");
    c->SetPosition({0, 3, 0});
    auto* runner = c->AddComponent<runnerController>();
    PlayerController::runnerForwardValue = 1.25f;
    world.rt.RunFrames(30);
    EXPECT_FLOAT_EQ(c->Position().y, 3.0f) << "a scene without ground colliders does not lose its player";
    // Not grounded, yet not falling: with no surface found the height is kept and the forward walk
    // goes on.
    EXPECT_FALSE(runner->isGrounded);
    EXPECT_GT(c->Position().z, 0.0f);
}

} // namespace
} // namespace game::test
