#pragma once
// The game's command line. Parse() never exits: it returns the options or the error text, so
// main decides (usage and status 2 for a bad option or value).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AutoplayPolicy { Good, Random, Bad };
enum class AdBehaviour { Watch, Close };

struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir; // empty: the default data directory
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string scene; // number or name; empty: the start-up scene
    int frames = -1;   // stop after this many frames; -1: run until quit
    std::string screenshot;
    std::string remoteConfig;
    bool offline = false;
    double adFill = 1.0; // probability that an ad request fills
    AdBehaviour adBehaviour = AdBehaviour::Watch;
    bool fps = false;
    std::string scenario;
    std::string eventsOut;
    std::string logOut;
    int autoplay = -1; // levels to play; 0 = attract mode in the window; -1 = off
    AutoplayPolicy autoplayPolicy = AutoplayPolicy::Good;
    double autoplayWatchAds = 0.5;
    std::string report;    // the balance report's file (with --autoplay N)
    int reportScene = -1;  // only the catalogue entries of this scene; -1: all
    std::string record;    // the window's touches and seed, written as a scenario file
    int width = 540;
    int height = 960;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

} // namespace app
