// The game executable: a window when a display is available, headless otherwise.

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "milestones: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& opt = *parsed.options;
    if (opt.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    engine::RuntimeConfig config;
    config.seed = opt.seed;
    config.headless = true;
    engine::Runtime runtime(config);
    engine::Log::Info("milestones: running headless (no window yet)");
    runtime.RunFrames(opt.frames > 0 ? opt.frames : 60);
    return 0;
}
