// libFuzzer target: the bytes are a --remote-config file. Loading never crashes or throws, and
// every value it accepts reads back through the typed getters without trouble.

#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedRemoteConfigService.h"

namespace {
engine::Runtime* runtime = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    runtime = new engine::Runtime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchDir("remote_config_fuzz") + "/remote.json";
    fuzz::WriteFile(path, data, size);
    engine::SimulatedRemoteConfigService remote(*runtime);
    remote.LoadFile(path);
    for (const auto& [key, value] : remote.ServerValues()) {
        const engine::RemoteConfigValue v(value, engine::RemoteValueSource::Remote);
        (void)v.StringValue();
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
    }
    return 0;
}
