// Cost of building JSON scenes through SceneLoader: generated scenes of plain objects with three
// registered components each (one with refs), and scenes of template instances. The documents
// are built before timing; a run times parsing-free loading plus freeing the scene. Run a release
// build: build/<dir>/bench/data/bench_data.

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace engine;

class BenchMover : public Component {
    MS_COMPONENT(BenchMover)
  public:
    float speed = 1;
    int lane = 0;
    Vec3 direction;
};

class BenchHealth : public Component {
    MS_COMPONENT(BenchHealth)
  public:
    int hp = 100;
    std::string label;
    Color tint;
};

class BenchLink : public Component {
    MS_COMPONENT(BenchLink)
  public:
    Ref<SceneObject> target;
    Ref<BenchMover> mover;
    float weight = 0;
};

MS_REGISTER(BenchMover) {
    r.MS_FIELD(speed).MS_FIELD(lane).MS_FIELD(direction);
}
MS_REGISTER(BenchHealth) {
    r.MS_FIELD(hp).MS_FIELD(label).MS_FIELD(tint);
}
MS_REGISTER(BenchLink) {
    r.MS_FIELD(target).MS_FIELD(mover).MS_FIELD(weight);
}

/// prefix + n (built by appending: GCC 12 warns falsely on "literal" + std::to_string in -O2).
std::string Named(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

/// One object entry with the three components; `link` and `mover` are ids of other objects.
json Entry(const std::string& id, int i, const std::string& link, const std::string& mover) {
    return {{"id", id},
            {"name", Named("Obj", i)},
            {"position", {i * 0.5, 0, i * 2.0}},
            {"rotation", {0, i % 360, 0}},
            {"components",
             {{{"type", "BenchMover"}, {"speed", 1.5 + i % 7}, {"lane", i % 3}, {"direction", {0, 0, 1}}},
              {{"type", "BenchHealth"}, {"hp", 50 + i % 50}, {"label", "unit"}, {"tint", "#FF8000"}},
              {{"type", "BenchLink"},
               {"target", {{"ref", link}}},
               {"mover", {{"ref", mover}, {"component", "BenchMover"}}},
               {"weight", 0.25}}}}};
}

/// `n` objects in groups of ten (a root and nine children); every link points at the next
/// group's root, so half the refs point forward in the file.
json GeneratedScene(int n) {
    json objects = json::array();
    for (int g = 0; g * 10 < n; ++g) {
        const std::string root = Named("g", g);
        const std::string next = Named("g", (g + 1) % ((n + 9) / 10));
        json r = Entry(root, g * 10, next, root);
        json kids = json::array();
        for (int k = 1; k < 10 && g * 10 + k < n; ++k)
            kids.push_back(Entry(root + Named("_", k), g * 10 + k, next, root));
        r["children"] = std::move(kids);
        objects.push_back(std::move(r));
    }
    return {{"scene", "Bench"}, {"objects", std::move(objects)}};
}

void SetPerObject(benchmark::State& state, int64_t objects) {
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LoadRepeatedly(benchmark::State& state, const json& doc, AssetLibrary* library, int objects) {
    Runtime rt;
    int instance = 1000;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>("Bench", -1, ++instance);
        LoadContext ctx("bench.json");
        if (!SceneLoader(library).Load(doc, *scene, ctx)) {
            state.SkipWithError(ctx.ErrorText().c_str());
            return;
        }
        benchmark::DoNotOptimize(scene->Roots().data());
        scene.reset(); // freeing is part of a scene's cost (the switch frees the old one)
    }
    SetPerObject(state, objects);
}

void BM_LoadGeneratedScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoadRepeatedly(state, GeneratedScene(n), nullptr, n);
}
BENCHMARK(BM_LoadGeneratedScene)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

/// A temporary assets folder with one 20-object template (a root, 4 parts of 4 objects each and
/// 3 loose children), 3 components per object, refs inside the template.
class TemplateDir {
  public:
    TemplateDir() : dir_(std::filesystem::temp_directory_path() / Named("bench_data_", ::getpid())) {
        std::filesystem::create_directories(dir_ / "templates");
        json root = Entry("root", 0, "part0", "root");
        json kids = json::array();
        int i = 1;
        for (int p = 0; p < 4; ++p) {
            const std::string id = Named("part", p);
            json part = Entry(id, i++, "root", id);
            json sub = json::array();
            for (int k = 0; k < 3; ++k)
                sub.push_back(Entry(id + Named("_", k), i++, id, "root"));
            part["children"] = std::move(sub);
            kids.push_back(std::move(part));
        }
        for (int k = 0; k < 3; ++k)
            kids.push_back(Entry(Named("loose", k), i++, "part0", "root"));
        root["children"] = std::move(kids);
        std::ofstream(dir_ / "templates" / "bench_piece.json") << root.dump();
        library_ = std::make_unique<AssetLibrary>(dir_.string());
    }
    ~TemplateDir() {
        library_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    AssetLibrary& Library() { return *library_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<AssetLibrary> library_;
};

constexpr int kTemplateObjects = 20;

void BM_LoadTemplateInstances(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TemplateDir templates;
    json objects = json::array();
    for (int i = 0; i < n; ++i)
        objects.push_back({{"template", "bench_piece"},
                           {"id", Named("p", i)},
                           {"position", {0, 0, i * 3.0}},
                           {"overrides", {{"components", {{"BenchHealth", {{"hp", i}}}}}}}});
    LoadRepeatedly(state, {{"scene", "Bench"}, {"objects", std::move(objects)}}, &templates.Library(),
                   n * kTemplateObjects);
}
BENCHMARK(BM_LoadTemplateInstances)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The same copies made by code (Instantiate) into a live scene, hooks included.
void BM_InstantiateTemplate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TemplateDir templates;
    SceneObject* piece = templates.Library().Template("bench_piece");
    if (!piece) {
        state.SkipWithError("bench_piece did not load");
        return;
    }
    Runtime rt;
    rt.Scenes().Register(0, "Empty", [](Scene&) { return true; });
    for (auto _ : state) {
        state.PauseTiming();
        rt.Scenes().LoadScene("Empty");
        rt.Step(); // a fresh scene: the previous copies are freed outside the timing
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(Instantiate(*piece));
    }
    SetPerObject(state, static_cast<int64_t>(n) * kTemplateObjects);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A scene switch logs an info line; thousands of them would bury the results.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
