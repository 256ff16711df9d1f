// A sandbox level built in code, showing how the runner uses the physics layer:
//   - the player is a kinematic body with a trigger capsule; each FixedUpdate it moves along +Z
//     and follows the ground with a downward ray (the capsule, a trigger, is not hit by it)
//   - pickups are static triggers the player collects (it hides them from its OnTriggerEnter)
//   - the wall is a static solid: kinematic against static is silent, so the player's trigger
//     capsule is what reports it
//   - a crate dropped at the start falls, lands on the floor (one OnCollisionEnter) and rests

#include "PhysicsFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace engine::test {
namespace {

class Runner : public Component {
    MS_COMPONENT(Runner)
  public:
    float speed = 6;
    int pickups = 0;
    bool hitWall = false;
    float highestGround = 0;

    void FixedUpdate() override {
        if (hitWall) return;
        Vec3 p = GetObject().Position();
        p.z += speed * Time::DeltaTime();
        if (auto ground = PhysicsWorld::Current()->Raycast(p + Vec3{0, 1, 0}, {0, -1, 0}, 3.0f))
            p.y = ground->point.y;
        highestGround = std::max(highestGround, p.y);
        GetComponent<Rigidbody>()->MovePosition(p);
    }
    void OnTriggerEnter(Collider& other) override {
        SceneObject& o = other.GetObject();
        if (o.tag == "Pickup") {
            ++pickups;
            o.SetActive(false);
        } else if (o.tag == "Wall") {
            hitWall = true;
        }
    }
};

struct Sandbox {
    SceneObject* player = nullptr;
    SceneObject* crate = nullptr;
    SceneObject* wall = nullptr;
    std::vector<SceneObject*> pickups;

    void Build(Scene& scene) {
        auto make = [&](const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
            SceneObject* o = scene.CreateObject(name);
            o->SetPosition(at);
            auto* box = o->AddComponent<BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
            return o;
        };
        make("Floor", {0, -0.5f, 7.5f}, {6, 1, 25});    // top at y = 0, z from -5 to 20
        make("Platform", {0, 0.15f, 10}, {6, 0.3f, 4}); // a step up to 0.3 for z in 8..12
        wall = make("Wall", {0, 1.5f, 16}, {4, 3, 1});  // its face at z = 15.5
        wall->tag = "Wall";
        for (float z : {3.0f, 6.0f, 9.5f}) {
            SceneObject* p = make("Pickup", {0, 1, z}, {0.5f, 0.5f, 0.5f}, true);
            p->tag = "Pickup";
            pickups.push_back(p);
        }

        player = scene.CreateObject("Player");
        player->AddComponent<Rigidbody>()->isKinematic = true;
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0}; // the object stands on its feet
        capsule->radius = 0.4f;
        capsule->height = 2;
        capsule->isTrigger = true;
        player->AddComponent<Runner>();

        crate = make("Crate", {2, 3, 1}, {1, 1, 1});
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<EventLog>()->label = "crate";
    }
};

TEST_F(PhysicsTest, SandboxLevelPlaysThrough) {
    Sandbox level;
    level.Build(Active());
    rt.RunSeconds(4);
    Runner* runner = level.player->GetComponent<Runner>();
    EXPECT_EQ(runner->pickups, 3);
    for (SceneObject* p : level.pickups)
        EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(runner->hitWall);
    // Stopped at the first step whose capsule (radius 0.4) touched the wall face at 15.5.
    const float z = level.player->Position().z;
    EXPECT_GE(z, 15.1f);
    EXPECT_LT(z, 15.1f + 0.12f);
    EXPECT_NEAR(runner->highestGround, 0.3f, 1e-5f) << "it climbed the platform";
    EXPECT_NEAR(level.player->Position().y, 0.0f, 1e-5f) << "and came down again";

    EXPECT_THAT(TakeJournal(), ElementsAre("crate collide Floor"));
    EXPECT_NEAR(level.crate->Position().y, 0.5f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(level.crate->Position(), {2, 0.5f, 1}, 1e-3f));
}

TEST(SandboxDeterminismTest, TwoRunsGiveTheSameEventsAndPoses) {
    auto run = [] {
        PhysicsJournal().clear();
        Runtime rt(OneStepPerFrame());
        PhysicsWorld::Install(rt);
        Sandbox level;
        level.Build(rt.Scenes().ActiveScene());
        std::vector<std::string> trace;
        for (int frame = 0; frame < 150; ++frame) {
            rt.Step();
            const Vec3 c = level.crate->Position(), p = level.player->Position();
            trace.push_back(fmt::format("{} {:a} {:a} {:a} {:a}", frame, c.y, c.z, p.y, p.z));
        }
        for (auto& line : PhysicsJournal())
            trace.push_back(line);
        return trace;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_THAT(first, Contains("crate collide Floor"));
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace engine::test
