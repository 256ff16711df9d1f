#pragma once
// The scenario runner: plays a scripted session headless, the way a QA engineer checks a build —
// start on a fresh data directory, play, and look at what the game saved, logged and reported.
//
// A scenario file is one JSON object: optional "data" (a directory to start from), "prefs"
// (values in the store before the game starts), "remote_config" (an object or a file), "seed",
// and "steps", run in order. Only wait, frames, drag, until and restart let frames pass; the
// other steps run one after another within the same frame. See tests/e2e/README.md.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

/// The level catalogue as a scenario names it: scene number and variant of each entry.
struct ScenarioCatalogue {
    std::vector<std::pair<int, int>> entries;
    std::optional<int> start; ///< the entry the file's "level" saved
    std::optional<int> Find(int scene, int variant) const;
};

class ScenarioRunner {
  public:
    /// Writes the catalogue placeholders' values ("{entry}", "{level 9/2+1}", tests/e2e/README.md)
    /// into every string below `j`; returns one line per fault, with its JSON path under `at`.
    /// Without a catalogue only their form is checked and nothing is written.
    static std::vector<std::string> ExpandCatalogueNames(nlohmann::json& j, const std::string& at,
                                                         const ScenarioCatalogue* catalogue);
    static ScenarioReport RunFile(const std::string& path, const ScenarioOptions& options = {});
    /// Checks the file's shape without running it (what RunFile reports with exit code 2).
    static ScenarioReport Validate(const std::string& path);
};

} // namespace app
