// Frame-loop cost against a plain loop of virtual calls over the same objects, and the cost of
// sequences and handle lookups. Run a release build: build/release/bench/core/bench_core.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

using namespace engine;

class Spinner : public Component {
    MS_COMPONENT(Spinner)
  public:
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};


void BM_FrameLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    for (int i = 0; i < n; ++i) rt.Scenes().ActiveScene().CreateObject("o")->AddComponent<Spinner>();
    rt.Step(); // Start
    for (auto _ : state) rt.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);

// The baseline: a plain loop of virtual calls over the same component objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    std::vector<Component*> objects;
    for (int i = 0; i < n; ++i)
        objects.push_back(rt.Scenes().ActiveScene().CreateObject("o")->AddComponent<Spinner>());
    for (auto _ : state)
        for (Component* o : objects) o->Update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);

// The names for the same pair, plus a frame with the engine's systems installed.
void BM_BareVirtualLoop(benchmark::State& state) {
    BM_PlainVirtualLoop(state);
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000);

// A whole frame with the UI, physics and animation systems installed over N active Spinners,
// in a scene that also holds a small HUD (a canvas with images, texts and sliders), a few world
// labels and some static colliders: the systems' cost should follow what they serve, not N.
void BM_FrameWithSystems(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Screen::SetSize(540, 960);
    UiSystem::Install(rt);
    PhysicsWorld::Install(rt);
    AnimationSystem::Install(rt);
    Scene& scene = rt.Scenes().ActiveScene();
    for (int i = 0; i < n; ++i) scene.CreateObject("o")->AddComponent<Spinner>();

    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* bar = scene.CreateObject("Bar", canvas);
        auto* rect = bar->AddComponent<RectTransform>();
        rect->anchoredPosition = {0, 100.0f * i};
        rect->sizeDelta = {400, 40};
        bar->AddComponent<Image>();
        SceneObject* fill = scene.CreateObject("Fill", bar);
        fill->AddComponent<RectTransform>();
        auto* fillImage = fill->AddComponent<Image>();
        auto* slider = bar->AddComponent<Slider>();
        slider->fillImage = fillImage;
        slider->SetValue(0.25f * i);
        SceneObject* label = scene.CreateObject("Label", bar);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "Level " + std::to_string(i);
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = scene.CreateObject("Tag");
        o->SetLocalPosition({0, 2, 5.0f * i});
        o->AddComponent<Label3D>()->text = "+" + std::to_string(i);
    }
    for (int i = 0; i < 16; ++i) {
        SceneObject* o = scene.CreateObject("Tile");
        o->SetLocalPosition({0, -0.5f, 4.0f * i});
        o->AddComponent<BoxCollider>()->size = {6, 1, 4};
    }
    for (int i = 0; i < 3; ++i) rt.Step(); // Start, and the physics tree built
    for (auto _ : state) rt.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithSystems)->Arg(1000)->Arg(10000);

class Starter : public Component {
    MS_COMPONENT(Starter)
  public:
    TimedSequence Short() { co_await NextFrame(); }
};

void BM_StartAndFinish10kSequences(benchmark::State& state) {
    Runtime rt;
    auto* s = rt.Scenes().ActiveScene().CreateObject("s")->AddComponent<Starter>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) s->StartSequence(s->Short());
        rt.Step(); // every one resumes and finishes
    }
}
BENCHMARK(BM_StartAndFinish10kSequences)->Unit(benchmark::kMillisecond);

void BM_10kRefLookups(benchmark::State& state) {
    Runtime rt;
    std::vector<Ref<SceneObject>> refs;
    for (int i = 0; i < 10000; ++i) refs.emplace_back(rt.Scenes().ActiveScene().CreateObject("o"));
    for (auto _ : state)
        for (auto& r : refs) benchmark::DoNotOptimize(r.Get());
}
BENCHMARK(BM_10kRefLookups)->Unit(benchmark::kMicrosecond);

} // namespace

// Prints the frame-loop ratio after the runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            // With repetitions, keep the median; otherwise the single run.
            for (const Run& r : runs) {
                std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
                ns[name] = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"1000", "10000"}) {
        double loop = reporter.ns[std::string("BM_FrameLoop/") + n];
        double plain = reporter.ns[std::string("BM_PlainVirtualLoop/") + n];
        if (loop > 0 && plain > 0) std::printf("frame loop / plain loop at N=%s: %.2fx (target <= 3x)\n", n, loop / plain);
        double systems = reporter.ns[std::string("BM_FrameWithSystems/") + n];
        double bare = reporter.ns[std::string("BM_BareVirtualLoop/") + n];
        if (systems > 0 && bare > 0)
            std::printf("frame with systems / bare loop at N=%s: %.2fx (target <= 3x)\n", n, systems / bare);
    }
    return 0;
}
