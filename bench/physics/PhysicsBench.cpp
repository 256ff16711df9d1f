// Physics steps over a runner level of 2 000 static colliders: track tiles, side rails,
// obstacles and pickup triggers in 40 m segments, with a kinematic player (trigger capsule)
// running along +Z. Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// for the median.

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// 10 tiles, 10 rails, 5 obstacles and 15 pickups make up the 40, so 50 segments give the 2 000
// static colliders. Changing a loop count in Level changes that total.
constexpr int kSegments = 50; // 40 colliders each
constexpr float kSegmentLength = 40;
constexpr float kLevelLength = kSegments * kSegmentLength;

// The constructor builds the whole level and runs one step; after that Run advances it. The raw
// pointers are borrowed and never freed here, so they are used only while rt is alive.
struct Level {
    std::unique_ptr<Runtime> rt;
    PhysicsWorld* world = nullptr;
    SceneObject* root = nullptr;
    SceneObject* player = nullptr;
    Rigidbody* playerBody = nullptr;
    // Distance run so far, kept here so that Run need not read it back from the body.
    float z = 0;

    explicit Level(int fallingBodies) {
        rt = std::make_unique<Runtime>();
        world = &PhysicsWorld::Install(*rt);
        Scene& scene = rt->Scenes().ActiveScene();
        root = scene.CreateObject("Level");
        for (int s = 0; s < kSegments; ++s) {
            // Pieces are placed relative to their segment, so one layout serves all of them: in
            // segment 3, at z = 120, the tile with local z = 10 ends up at 130.
            SceneObject* seg = scene.CreateObject(fmt::format("Segment{}", s), root);
            seg->SetLocalPosition({0, 0, s * kSegmentLength});
            auto box = [&](Vec3 at, Vec3 size, bool trigger) {
                SceneObject* o = scene.CreateObject("Piece", seg);
                o->SetLocalPosition(at);
                auto* c = o->AddComponent<BoxCollider>();
                c->size = size;
                c->isTrigger = trigger;
            };
            // Centres 4 m apart with 4 m long tiles leave no gap: the last one, centred at 38,
            // covers 36 to 40, where the next segment begins. Their top face is at y = 0.
            for (int i = 0; i < 10; ++i)
                box({0, -0.5f, i * 4.0f + 2}, {6, 1, 4}, false); // track tiles
            // Odd pieces go right and even ones left, so each side has five rails with 4 m gaps.
            // At x = 3.5 and 1 m wide they start at x = 3, the edge of the 6 m track.
            for (int i = 0; i < 10; ++i)
                box({i % 2 ? 3.5f : -3.5f, 0.5f, i * 4.0f + 2}, {1, 1, 4}, false); // rails
            // i % 3 - 1 cycles through -1, 0 and 1, which puts the obstacles at x = -1.5, 0 and
            // 1.5. The player runs at x = 0, so its path crosses those of the middle lane.
            for (int i = 0; i < 5; ++i)
                box({(i % 3 - 1) * 1.5f, 0.5f, i * 8.0f + 5}, {1.2f, 1, 1}, false); // obstacles
            for (int i = 0; i < 15; ++i) {
                SceneObject* o = scene.CreateObject("Pickup", seg);
                o->SetLocalPosition({(i % 3 - 1) * 1.5f, 1, i * 2.6f + 1});
                auto* c = o->AddComponent<SphereCollider>();
                c->radius = 0.3f;
                c->isTrigger = true;
            }
        }
        player = scene.CreateObject("Player");
        player->SetPosition({0, 0, 0});
        playerBody = player->AddComponent<Rigidbody>();
        playerBody->isKinematic = true;
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->isTrigger = true;
        // Crates start at staggered heights and distances so that they do not overlap: crate 0 is
        // at y = 3, z = 10 and crate 4 at y = 7, z = 22.
        for (int i = 0; i < fallingBodies; ++i) {
            SceneObject* o = scene.CreateObject("Crate");
            o->SetPosition({(i % 3 - 1) * 1.5f, 3.0f + i, 10.0f + i * 3});
            o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            o->AddComponent<Rigidbody>();
        }
        // Doing this in the constructor keeps the build cost out of the timed loops.
        world->Step(0.02f); // the first step builds the static tree
    }

    // Moves the player at 10 m/s, which is 0.2 m for a step of 0.02 s. The target is set before
    // Step so that this same step carries it out.
    void Run(float dt) {
        z += 10 * dt;
        // Past 1995 m the player jumps back to the start, so a long benchmark never runs off the
        // level and keeps meeting colliders.
        if (z > kLevelLength - 5) z = 0;
        playerBody->MovePosition({0, 0, z});
        world->Step(dt);
    }
};

// The baseline: only the kinematic player moves. The level is built before the loop, so its
// construction is not timed.
void BM_StepLevel(benchmark::State& state) {
    Level level(0);
    for (auto _ : state)
        level.Run(0.02f);
    state.counters["colliders"] = level.world->ColliderCount();
}
BENCHMARK(BM_StepLevel)->Unit(benchmark::kMicrosecond);

// Adds simulated crates and a ground query to the baseline; the argument is the number of crates.
void BM_StepLevelWithFallingBodiesAndGroundRay(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.Run(0.02f);
        // The ray starts 1 m above the player's position and reaches 2 m below it, so the track
        // surface at y = 0 lies inside its range.
        auto hit = level.world->Raycast(level.player->Position() + Vec3{0, 1, 0}, {0, -1, 0}, 3.0f);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_StepLevelWithFallingBodiesAndGroundRay)->Arg(5)->Unit(benchmark::kMicrosecond);

// Worst case: every static moves every step (the whole level slides), so every collider is
// recomputed and refitted in the tree.
void BM_StepLevelAllStaticsMoving(benchmark::State& state) {
    // No crates here, so the extra cost over BM_StepLevel comes from the sliding level.
    Level level(0);
    float x = 0;
    for (auto _ : state) {
        // Flips between 0.001 and -0.001, so the root really changes position on each pass yet the
        // level never drifts away from the player.
        x = x > 0 ? -0.001f : 0.001f;
        level.root->SetPosition({x, 0, 0});
        level.Run(0.02f);
    }
}
BENCHMARK(BM_StepLevelAllStaticsMoving)->Unit(benchmark::kMicrosecond);

// Times queries alone: the loop never calls Run, so nothing in the level moves between rays.
void BM_GroundRaycast(benchmark::State& state) {
    Level level(0);
    level.world->autoSyncTransforms = state.range(0) != 0;
    float z = 0;
    for (auto _ : state) {
        // Steps of 0.37 m do not line up with the 4 m tiles, so the rays land at varying places
        // along the level. The wrap at 1990 m keeps them above the track.
        z = z > kLevelLength - 10 ? 0 : z + 0.37f;
        auto hit = level.world->Raycast({0.3f, 2, z}, {0, -1, 0}, 5.0f);
        benchmark::DoNotOptimize(hit);
    }
}
// Arg: autoSyncTransforms (1: every query re-reads all colliders first).
BENCHMARK(BM_GroundRaycast)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);


// [SECTION] Mostly static: N colliders of which 1 % (every hundredth piece, an obstacle sliding
// sideways) are moved by code each step, plus a kinematic player and one ground ray per step.
// A step's cost should follow the colliders that move: 10x the colliders, at most 12x the time.

struct MostlyStatic {
    // Same pattern as Level, but the number of moving objects grows with the size: one slider in
    // each segment of 100 pieces.
    std::unique_ptr<Runtime> rt;
    PhysicsWorld* world = nullptr;
    Rigidbody* playerBody = nullptr;
    std::vector<SceneObject*> sliders;
    float length = 0;
    float z = 0;
    float t = 0;

    explicit MostlyStatic(int colliders) {
        rt = std::make_unique<Runtime>();
        world = &PhysicsWorld::Install(*rt);
        Scene& scene = rt->Scenes().ActiveScene();
        SceneObject* root = scene.CreateObject("Track");
        // Integer division rounds down, so sizes should be multiples of 100. With 1 000 colliders
        // this gives 10 segments, 400 m of track and 10 sliders.
        const int segments = colliders / 100;
        length = segments * 40.0f;
        for (int s = 0; s < segments; ++s) {
            SceneObject* seg = scene.CreateObject(fmt::format("Segment{}", s), root);
            seg->SetLocalPosition({0, 0, s * 40.0f});
            for (int i = 0; i < 100; ++i) {
                SceneObject* o = scene.CreateObject("Piece", seg);
                // Both halves of the hundred reuse the same 50 slots, 0.8 m apart: tile 10 and
                // pickup 60 both sit at local z = 8.
                const float along = (i % 50) * 0.8f;
                if (i == 0) {
                    o->SetLocalPosition({0, 0.5f, 20});
                    o->AddComponent<BoxCollider>()->size = {1.2f, 1, 1};
                    sliders.push_back(o);
                } else if (i < 50) {
                    o->SetLocalPosition({0, -0.5f, along});
                    o->AddComponent<BoxCollider>()->size = {6, 1, 0.8f};
                } else {
                    o->SetLocalPosition({(i % 3 - 1) * 1.5f, 1, along});
                    auto* c = o->AddComponent<SphereCollider>();
                    c->radius = 0.3f;
                    c->isTrigger = true;
                }
            }
        }
        SceneObject* player = scene.CreateObject("Player");
        playerBody = player->AddComponent<Rigidbody>();
        playerBody->isKinematic = true;
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->isTrigger = true;
        world->Step(0.02f); // builds the static tree
    }

    // Moves the sliders and the player first, then steps, then casts the ray, so both the step and
    // the query deal with the new positions.
    void Run(float dt) {
        t += dt;
        z += 10 * dt;
        if (z > length - 5) z = 0;
        // Swings between -2 and 2 m, with a full cycle about every 314 steps of 0.02 s. All
        // sliders share this x.
        const float x = 2.0f * std::sin(t);
        // The position is local, so z = 20 is the middle of each slider's own segment.
        for (SceneObject* o : sliders) o->SetLocalPosition({x, 0.5f, 20});
        playerBody->MovePosition({0, 0, z});
        world->Step(dt);
        benchmark::DoNotOptimize(world->Raycast({0, 1, z}, {0, -1, 0}, 2.0f));
    }
};

void BM_PhysicsStepMostlyStatic(benchmark::State& state) {
    MostlyStatic level(static_cast<int>(state.range(0)));
    for (auto _ : state)
        level.Run(0.02f);
    state.counters["colliders"] = level.world->ColliderCount();
    // Reported beside the collider total so that the step time can be set against the number of
    // colliders that moved.
    state.counters["moving"] = static_cast<double>(level.sliders.size());
}
BENCHMARK(BM_PhysicsStepMostlyStatic)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
