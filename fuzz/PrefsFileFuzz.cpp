// libFuzzer target: the bytes are prefs.json. Loading never crashes; whatever loads is saved and
// must load back to the same values, and a damaged file is moved aside, never lost.

#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsFile.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string dir = fuzz::ScratchDir("prefs_file_fuzz");
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    fuzz::WriteFile(dir + "/prefs.json", data, size);

    engine::PrefsFile file(dir);
    const engine::PrefsValues loaded = file.Load();
    if (!fs::exists(dir + "/prefs.json") && std::distance(fs::directory_iterator(dir), fs::directory_iterator()) == 0)
        fuzz::Fail("prefs_file_fuzz", "the file vanished: neither kept nor moved aside");
    if (!file.Save(loaded)) fuzz::Fail("prefs_file_fuzz", "saving what was loaded failed");
    engine::PrefsFile again(dir);
    if (!(again.Load() == loaded)) fuzz::Fail("prefs_file_fuzz", "a saved file loads back different values");
    return 0;
}
