// libFuzzer target: the bytes are a scene file, loaded the way the game loads one (through the
// scene manager of a headless Runtime, which then plays two frames). A scene that loads is
// written back with SceneWriter and must load again, and write the same JSON twice.
//
// The file is also loaded straight through SceneLoader, outside the scene manager's exception
// guard, so a loader that throws is a crash here.
//
// The test components of tests/engine/data are registered; templates come from the test
// fixtures (cash_bill, gold_bill, cash_stack), so instances and overrides are reachable.

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"
#include "SourceDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

struct FuzzState {
    std::string path = "/tmp/scene_loader_fuzz_" + std::to_string(::getpid()) + ".json";
    engine::AssetLibrary library{std::string(MS_SOURCE_DIR) + "/tests/engine/data/fixtures/assets"};
    engine::Runtime runtime;
};

FuzzState* state = nullptr;

[[noreturn]] void Fail(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "scene_loader_fuzz: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines are the expected outcome of most inputs; printing them would dominate the run.
    engine::Log::SetStderr(false);
    state = new FuzzState();
    state->runtime.Scenes().Register(1, "Fuzz", engine::MakeJsonSceneBuilder(state->path, &state->library));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(state->path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        // Straight through the loader first: the scene manager catches exceptions and logs them,
        // which would hide a loader that throws on hostile data.
        engine::Scene scratch("Fuzz", -1, 1 << 29);
        engine::LoadContext ctx(state->path);
        engine::SceneLoader(&state->library).LoadFile(state->path, scratch, ctx);
    }
    engine::SceneManager& scenes = state->runtime.Scenes();
    const int before = scenes.ActiveScene().InstanceId();
    scenes.LoadScene("Fuzz");
    state->runtime.RunFrames(2);
    engine::Scene& scene = scenes.ActiveScene();
    if (scene.InstanceId() == before || scene.Name() != "Fuzz") return 0; // did not load

    engine::SceneWriter writer;
    const engine::json doc = writer.Write(scene);
    if (writer.Write(scene) != doc) Fail("writing the same scene twice differs", doc.dump());
    engine::Scene copy("Fuzz", -1, 1 << 30);
    engine::LoadContext ctx("written.json");
    if (!engine::SceneLoader(&state->library).Load(doc, copy, ctx))
        Fail("a written scene does not load:\n" + ctx.ErrorText(), doc.dump(1));
    return 0;
}
