// Frames of the baby-raise level, headless, mid-run with the bot steering: the time per frame
// and the heap allocations per frame (counted by the replaced global operator new below, only
// inside the timed frame). Each repetition plays a fresh run from the start panel.

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <unistd.h>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};
} // namespace

// The replacements pair malloc with free; GCC cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// Frames timed per repetition: about 25 s of play, well inside one run of the level.
constexpr int kFrames = 1500;
// Frames played before timing: the start panel touched and the run well under way.
constexpr int kWarmUp = 180;

/// The runner's distance along the track, to check that the run is under way.
float RunnerZ() {
    const engine::TypeInfo* t = engine::Registry::Find("PlayerController");
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(false))
            if (t && engine::Registry::Of(*c) == t) return c->GetObject().Position().z;
    return 0;
}

void BM_LevelFrame(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("bench_level_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::HostConfig hc;
    hc.dataDir = dir.string();
    hc.quietLog = true;
    app::GameHost host(hc);
    if (!host.Start("3")) {
        state.SkipWithError("scene 3 did not start");
        return;
    }
    app::Autoplay bot(host, app::AutoplayPolicy::Good, 0.0);
    for (int i = 0; i < kWarmUp; ++i) {
        bot.Tick();
        host.Step();
    }
    const float startZ = RunnerZ();
    long allocs = 0;
    long allocatingFrames = 0;
    for (auto _ : state) {
        // The bot reads the scene and posts its touches outside the timed frame.
        state.PauseTiming();
        bot.Tick();
        state.ResumeTiming();
        g_allocs = 0;
        g_counting = true;
        host.Step();
        g_counting = false;
        allocs += g_allocs;
        if (g_allocs > 0) ++allocatingFrames;
    }
    const float endZ = RunnerZ();
    if (!(endZ > startZ + 10)) {
        state.SkipWithError("the runner did not move: the run is not under way");
        return;
    }
    state.counters["metres_run"] = endZ - startZ;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // The share of frames that allocate at all: idle frames should not, frames that spawn
    // objects (a pickup's effect) or load a clip the first time do.
    state.counters["allocating_frames"] =
        static_cast<double>(allocatingFrames) / static_cast<double>(state.iterations());
    host.Quit();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_LevelFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
