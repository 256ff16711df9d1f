/*
 * Picks the assets folder by trying an environment override, a source tree and the executable's
 * folder in turn.
 */
#include "engine/data/AssetsDir.h"
#include "SourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string AssetsDir() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; a set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("MILESTONES_ASSETS"); env && *env) return env;
    std::error_code ec;
#ifdef MS_SOURCE_DIR
    const fs::path source = fs::path(MS_SOURCE_DIR) / "assets";
    if (fs::is_directory(source, ec)) return source.string();
#endif
    // Shipped builds carry the folder next to the executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return (exe.parent_path() / "assets").string();
    // Reached when the link cannot be read; this path is relative to the working directory.
    return "assets";
}

} // namespace engine
