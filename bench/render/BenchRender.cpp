// Renderer cost on a generated runner level of 2 000 meshes, offscreen at the game's portrait
// size. Frame time includes waiting for the GPU (glFinish), so on a software rasteriser it
// measures the whole frame. Run with --benchmark_repetitions=5 for medians.

#include "engine/render/GlApi.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

using namespace engine;

namespace {

// Used for the window, the render calls and the projection's aspect ratio, so they have to agree.
constexpr int kWidth = 540, kHeight = 960;

// A small generator with a fixed seed. MakeLevel starts a new one each time, so every benchmark
// and repetition gets the same level and the timings can be compared.
struct Lcg {
    uint32_t state = 12345;
    float Next() { // 0..1
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Builds one unrotated mesh; only pickups pass a layer other than 0.
MeshDraw Draw(MeshKind kind, Vec3 p, Vec3 s, Color c, int layer = 0) {
    MeshDraw d;
    d.mesh = kind;
    d.world = Mat4::TRS(p, Quat::Identity(), s);
    d.color = c;
    d.layer = layer;
    return d;
}

// A level as the game builds them: track tiles and kerbs, pickups on their own culled layer,
// hurdles, and trees on both sides. Exactly 2 000 meshes.
RenderFrame MakeLevel() {
    // The loops add 600 track pieces, 600 pickups, 200 hurdles and 600 tree parts. The benchmark
    // names state the sum of 2 000, so a changed count needs a matching change elsewhere.
    RenderFrame f;
    Lcg rng;
    CameraView& cam = f.camera;
    cam.position = {0, 6.5f, -6.5f};
    // LookRotation takes a direction, hence the subtraction: the camera looks from behind and
    // above at a point 9 m down the track.
    cam.rotation = Quat::LookRotation(Vec3{0, 0.6f, 9} - cam.position);
    cam.skyGradient = true;
    cam.fog = true;
    cam.fogStart = 35;
    cam.fogEnd = 150;
    // Index 8 is the layer given to the pickups below. They stretch to about z = 787, so with a 40
    // m limit nearly all of them should be culled.
    cam.layerCullDistances[8] = 40;
    for (int i = 0; i < 200; ++i) {
        float z = i * 4.0f;
        f.meshes.push_back(Draw(MeshKind::Box, {0, -0.25f, z + 2}, {6, 0.5f, 4},
                                Color::FromHex(i % 2 ? 0xF6D7A7 : 0xEDC48C)));
        f.meshes.push_back(
            Draw(MeshKind::Box, {3.25f, -0.1f, z + 2}, {0.5f, 0.8f, 4}, Color::FromHex(0xFF5A5F)));
        f.meshes.push_back(Draw(MeshKind::Box, {-3.25f, -0.1f, z + 2}, {0.5f, 0.8f, 4}, Color::White()));
    }
    for (int i = 0; i < 600; ++i)
        f.meshes.push_back(Draw(MeshKind::Sphere, {rng.Next() * 5 - 2.5f, 0.7f, 8 + i * 1.3f},
                                {0.6f, 0.6f, 0.6f}, Color::FromHex(0xFFC933), 8));
    for (int i = 0; i < 200; ++i)
        f.meshes.push_back(Draw(MeshKind::Box, {rng.Next() * 4 - 2, 0.5f, 20 + i * 3.9f}, {2.5f, 1, 0.6f},
                                Color::FromHex(0x8E6CFF)));
    for (int i = 0; i < 300; ++i) {
        // Trees alternate sides, 7 to 11 m from the centre, which keeps them clear of the kerbs at
        // 3.25 m.
        float x = (i % 2 ? 1 : -1) * (7 + rng.Next() * 4), z = i * 2.6f;
        f.meshes.push_back(
            Draw(MeshKind::Cylinder, {x, 0.4f, z}, {0.45f, 0.5f, 0.45f}, Color::FromHex(0x9A6B4F)));
        // Every third tree gets a sphere for its crown and the others a cone, so the batcher has
        // to deal with four mesh kinds in one frame.
        f.meshes.push_back(Draw(i % 3 ? MeshKind::Cone : MeshKind::Sphere, {x, 2.3f, z}, {2.2f, 2.8f, 2.2f},
                                Color::FromHex(0x49B85C)));
    }
    return f;
}

// Covers the different kinds of UI work: markup in bold and colour, Latin and Chinese glyphs, and
// a rounded bar that is partly filled.
void AddHud(RenderFrame& f) {
    UiText title;
    title.rect = {0, 36, kWidth, 80};
    title.text = "<b>Milestones</b>";
    title.fontSize = 64;
    title.alignH = TextAlignH::Center;
    f.ui.emplace_back(title);
    UiQuad bar;
    bar.rect = {90, 130, 360, 30};
    bar.color = Color::FromHex(0x2ED47A);
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.6f;
    bar.cornerRadius = 15;
    f.ui.emplace_back(bar);
    UiText attempts;
    attempts.rect = {20, 190, 300, 40};
    attempts.text = "剩余次数: <color=#FFE45C>3</color>";
    attempts.fontSize = 26;
    f.ui.emplace_back(attempts);
}

// ok stays false until the window exists, and turns false again if the renderer fails to start.
struct Gl {
    Window window;
    Renderer renderer;
    bool ok = false;
};

// Kept for the whole run (see the render tests for why it is never torn down).
Gl& SharedGl(int msaa) {
    // The lambda runs on the first call only, so all benchmarks share one window and context.
    static Gl* gl = [] {
        auto* g = new Gl;
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.offscreen = true;
        g->ok = g->window.Create(config);
        return g;
    }();
    // -1 matches no sample count, so the first call initialises the renderer even when it asks for
    // 0 samples.
    static int configured = -1;
    // Initialises again only when the sample count changes. After a failure ok is false, so there
    // is no second try and later render benchmarks are skipped too.
    if (gl->ok && configured != msaa) {
        RendererConfig rc;
        rc.msaaSamples = msaa;
        gl->ok = gl->renderer.Init(rc);
        configured = msaa;
    }
    return *gl;
}

// Shared body of the render benchmarks. The frame is built once, outside the loop, so only
// rendering is timed.
void RenderLevel(benchmark::State& state, int msaa, bool hud) {
    Gl& gl = SharedGl(msaa);
    if (!gl.ok) {
        state.SkipWithError("no OpenGL 3.3 context, not even offscreen");
        return;
    }
    RenderFrame frame = MakeLevel();
    if (hud) AddHud(frame);
    gl.renderer.Render(frame, kWidth, kHeight); // warm-up: targets, glyphs
    // Waits for the warm-up's GPU work, which would otherwise be charged to the first timed frame.
    glFinish();
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        gl.renderer.Render(frame, kWidth, kHeight);
        glFinish();
        // Summed by hand for the frame_ms counter, which kAvgIterations divides by the iteration
        // count: 500 ms over 100 frames shows as 5.
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // These figures describe the last frame only, which is enough because every iteration draws
    // the same one.
    const DrawStats stats = gl.renderer.LastStats();
    state.counters["frame_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["culled"] = stats.culledMeshes;
}

void BM_RenderLevel2000(benchmark::State& state) {
    RenderLevel(state, 4, true);
}
void BM_RenderLevel2000NoMsaa(benchmark::State& state) {
    RenderLevel(state, 0, true);
}

// The CPU side alone: culling, sorting and instance packing.
void BM_BatchLevel2000(benchmark::State& state) {
    // Needs no window or context, unlike the render benchmarks.
    RenderFrame frame = MakeLevel();
    const CameraView& cam = frame.camera;
    // The view is applied first, then the projection. The cast matters: 540 / 960 in integers
    // would be 0 instead of 0.5625.
    const Mat4 vp = Mat4::Perspective(cam.fovY, float(kWidth) / kHeight, cam.nearZ, cam.farZ) *
                    Mat4::View(cam.position, cam.rotation);
    MeshBatcher batcher;
    for (auto _ : state) {
        batcher.Build(frame.meshes, cam, vp, kWhiteTexture);
        // Keeps the compiler from dropping work whose result nobody reads.
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    state.counters["batches"] = static_cast<double>(batcher.Batches().size());
}

// Laying out a wrapped paragraph, as a panel of the game does every frame.
void BM_LayoutParagraph(benchmark::State& state) {
    // The text is set up once, and each iteration lays it out again from the start.
    UiText text;
    text.rect = {20, 20, 500, 300};
    text.text = "Collect the <color=#FFC933>gems</color> and avoid the hurdles! 恭喜！！！ 你赢了。"
                " Swipe left and right to steer, and reach the finish line to win <b>x5</b> coins.";
    text.fontSize = 28;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutUiText(text).glyphs.data());
}

} // namespace

// Wall-clock time is used because waiting in glFinish may take little CPU time, and CPU time alone
// would then understate the frame.
BENCHMARK(BM_RenderLevel2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLevel2000NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchLevel2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
