// asset_check [assets dir]: validates every template, scene and the build list of an assets
// folder (default: AssetsDir()). Prints each error; exits 0 when clean, 1 with errors.

#include "engine/core/Log.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/CheckAllAssets.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [assets dir]\n", argv[0]);
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : engine::AssetsDir();
    engine::Log::SetStderr(false); // the report below is the output
    const int errors = engine::CheckAllAssets(
        dir, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    if (errors == 0) {
        std::printf("%s: all assets are valid\n", dir.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s: %d error(s)\n", dir.c_str(), errors);
    return 1;
}
