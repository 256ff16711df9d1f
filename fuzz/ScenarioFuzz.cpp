// libFuzzer target: the bytes are a scenario file, checked the way --scenario checks one before
// it plays (the shape of every step). Checking never crashes or throws, and the same file gives
// the same report twice.

#include "FuzzSupport.h"

#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchDir("scenario_fuzz") + "/scenario.json";
    fuzz::WriteFile(path, data, size);
    const app::ScenarioReport first = app::ScenarioRunner::Validate(path);
    const app::ScenarioReport second = app::ScenarioRunner::Validate(path);
    if (first.exitCode != second.exitCode || first.lines != second.lines)
        fuzz::Fail("scenario_fuzz", "checking the same file twice gave different reports");
    if ((first.exitCode == 0) != first.lines.empty()) fuzz::Fail("scenario_fuzz", "a report without lines failed");
    return 0;
}
