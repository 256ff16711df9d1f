// Broad-phase scaling: physics steps over a straight track of 1 000, 10 000 and 100 000 static
// colliders with one kinematic player capsule running along it. A step should cost about the
// same per collider at every size (or less): the ratios 10k/1k and 100k/10k printed after the
// runs should stay at or under 15. Run a release build, with repetitions for the medians:
//   bench_physics_scaling --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace engine;

// One 40 m segment: 10 track tiles, 10 side rails, 5 obstacles, 15 pickup triggers.
constexpr int kPerSegment = 40;
constexpr float kSegmentLength = 40;

struct Track {
    std::unique_ptr<Runtime> rt;
    PhysicsWorld* world = nullptr;
    Rigidbody* playerBody = nullptr;
    float length = 0;
    float z = 0;

    explicit Track(int colliders) {
        rt = std::make_unique<Runtime>();
        world = &PhysicsWorld::Install(*rt);
        Scene& scene = rt->Scenes().ActiveScene();
        SceneObject* root = scene.CreateObject("Track");
        const int segments = colliders / kPerSegment;
        length = segments * kSegmentLength;
        for (int s = 0; s < segments; ++s) {
            SceneObject* seg = scene.CreateObject(fmt::format("Segment{}", s), root);
            seg->SetLocalPosition({0, 0, s * kSegmentLength});
            auto box = [&](Vec3 at, Vec3 size, bool trigger) {
                SceneObject* o = scene.CreateObject("Piece", seg);
                o->SetLocalPosition(at);
                auto* c = o->AddComponent<BoxCollider>();
                c->size = size;
                c->isTrigger = trigger;
            };
            for (int i = 0; i < 10; ++i)
                box({0, -0.5f, i * 4.0f + 2}, {6, 1, 4}, false);
            for (int i = 0; i < 10; ++i)
                box({i % 2 ? 3.5f : -3.5f, 0.5f, i * 4.0f + 2}, {1, 1, 4}, false);
            for (int i = 0; i < 5; ++i)
                box({(i % 3 - 1) * 1.5f, 0.5f, i * 8.0f + 5}, {1.2f, 1, 1}, false);
            for (int i = 0; i < 15; ++i) {
                SceneObject* o = scene.CreateObject("Pickup", seg);
                o->SetLocalPosition({(i % 3 - 1) * 1.5f, 1, i * 2.6f + 1});
                auto* c = o->AddComponent<SphereCollider>();
                c->radius = 0.3f;
                c->isTrigger = true;
            }
        }
        SceneObject* player = scene.CreateObject("Player");
        playerBody = player->AddComponent<Rigidbody>();
        playerBody->isKinematic = true;
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->isTrigger = true;
        world->Step(0.02f); // the first step builds the static tree
    }

    void Run(float dt) {
        z += 10 * dt;
        if (z > length - 5) z = 0;
        playerBody->MovePosition({0, 0, z});
        world->Step(dt);
    }
};

void BM_StepTrack(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    for (auto _ : state)
        track.Run(0.02f);
    state.counters["colliders"] = track.world->ColliderCount();
}
BENCHMARK(BM_StepTrack)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// Prints the scaling ratios after the runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            // With repetitions, keep the median; otherwise the single run.
            for (const Run& r : runs) {
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
                ns[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto at = [&](const char* n) { return reporter.ns[std::string("BM_StepTrack/") + n]; };
    const double t1k = at("1000"), t10k = at("10000"), t100k = at("100000");
    if (t1k > 0 && t10k > 0) std::printf("step time 10k / 1k colliders: %.2fx (target <= 15x)\n", t10k / t1k);
    if (t10k > 0 && t100k > 0)
        std::printf("step time 100k / 10k colliders: %.2fx (target <= 15x)\n", t100k / t10k);
    return 0;
}
