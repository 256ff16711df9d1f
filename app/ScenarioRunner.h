#pragma once
// The scenario runner: plays a scripted session headless, the way a QA engineer checks a build —
// start on a fresh data directory, play, and look at what the game saved, logged and reported.
//
// A scenario file is one JSON object: optional "data" (a directory to start from), "prefs"
// (values in the store before the game starts), "remote_config" (an object or a file), "seed",
// and "steps", run in order. Only wait, frames, drag, until and restart let frames pass; the
// other steps run one after another within the same frame. See tests/e2e/README.md.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScenarioOptions {
    std::string eventsOut; ///< every analytics event as JSON lines
    std::string logOut;    ///< every log line
    std::optional<uint64_t> seed; ///< overrides the file's seed
};

struct ScenarioReport {
    /// 0 all expectations held, 1 one failed, 2 the file itself is invalid.
    int exitCode = 0;
    /// One line per failure ("step 4 (expect): ...") or per problem of the file.
    std::vector<std::string> lines;
};

class ScenarioRunner {
  public:
    static ScenarioReport RunFile(const std::string& path, const ScenarioOptions& options = {});
    /// Checks the file's shape without running it (what RunFile reports with exit code 2).
    static ScenarioReport Validate(const std::string& path);
};

} // namespace app
