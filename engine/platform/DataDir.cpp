/*
 * Picks a per-user data directory from environment variables, with the working directory as the
 * last resort, and creates it before returning its path.
 */
#include "engine/platform/DataDir.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
constexpr const char* kAppFolder = "milestones";

// getenv returns null for an unset variable; turning that into an empty string lets the caller
// treat unset and set-but-empty alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

std::string DefaultDataDir() {
    std::filesystem::path dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    std::string home = Env("HOME");
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        dir = std::filesystem::path(xdg) / kAppFolder;
    } else if (!home.empty()) {
        dir = std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    } else {
        std::error_code cwdError;
        // The error_code overload does not throw; if it fails the path is empty, so dir becomes
        // the relative "milestones".
        dir = std::filesystem::current_path(cwdError) / kAppFolder;
        Log::Warningf("data dir: neither XDG_DATA_HOME nor HOME is set; using {}", dir.string());
    }
    std::error_code error;
    // Missing parents are created too, and a directory that already exists is not an error.
    std::filesystem::create_directories(dir, error);
    if (error) Log::Errorf("data dir: cannot create {}: {}", dir.string(), error.message());
    return dir.string();
}

} // namespace engine
