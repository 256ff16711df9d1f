/*
 * Plays the game's level catalogue with the bot and turns the outcomes into printed rows, findings
 * and an optional JSON file. Run first starts a host just to copy the catalogue, then calls
 * PlayEntry for each run; Summary condenses the runs of one policy into the figures that the rows,
 * the checks and the file share. A run gets its own data directory, filled before its host starts
 * and removed after that host is gone. The meter and the UI controller are reached through
 * statics, so runs go strictly one after another.
 */
#include "app/BalanceReport.h"

#include "app/Autoplay.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/EnumInfo.h"
#include "engine/data/Registry.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/GameController.h"
#include "game/core/UIController.h"
#include "game/levels/kit/LevelController.h"
#include "game/interaction/ProgressSliderController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace app {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const double kLevelLimit = 240.0; // game seconds before a run counts as stuck
const double kStartLimit = 30.0;  // start-up: privacy panel, splash, loading

// create_directory returns false for a name that already exists, so the loop draws another number
// and a run never starts on another run's leftovers. The caller removes the directory.
std::string FreshDir() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("milestones-balance-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p.string();
    }
}

bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

const char* PolicyName(AutoplayPolicy p) {
    return p == AutoplayPolicy::Good ? "good" : p == AutoplayPolicy::Bad ? "bad" : "random";
}

// An empty list divides by 1, which gives zero means instead of NaN. Means are rounded to three
// decimals, so 2 wins in 3 runs read 0.667, and the checks in Run compare these rounded values.
json Summary(const std::vector<BalanceRun>& runs) {
    int wins = 0, stuck = 0;
    double meter = 0, cash = 0, seconds = 0;
    for (const BalanceRun& r : runs) {
        wins += r.outcome == "win";
        stuck += r.outcome == "stuck";
        meter += r.meter;
        cash += r.cash;
        seconds += r.seconds;
    }
    const double n = runs.empty() ? 1.0 : static_cast<double>(runs.size());
    auto round = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return {{"runs", runs.size()},          {"wins", wins},
            {"stuck", stuck},               {"win_rate", round(wins / n)},
            {"mean_meter", round(meter / n)}, {"mean_cash", round(cash / n)},
            {"mean_seconds", round(seconds / n)}};
}

} // namespace

// A run has three stages: reach the start panel, play until an outcome is set and, after a win,
// let the end screens pay. The host is declared before the bot, which keeps a reference to it and
// so has to be destroyed first.
BalanceRun BalanceReport::PlayEntry(const HostConfig& base, int index, AutoplayPolicy policy, double watchAds) {
    HostConfig hc = base;
    hc.windowed = false;
    hc.offscreen = false;
    hc.quietLog = true;
    {
        // A player who has seen the privacy panel and stands at this entry.
        engine::FilePrefsStore store(hc.dataDir);
        // Written before the host exists, because its own store opens on the same directory in
        // Start and has to find these values. The block also ends this store first, so the two
        // never work on the directory at once.
        store.SetInt("PolicyShown", 1);
        store.SetInt("CurrentLevel", index);
        store.Flush();
    }
    BalanceRun run;
    GameHost host(hc);
    if (!host.Start("")) {
        run.outcome = "stuck";
        return run;
    }
    Autoplay bot(host, policy, watchAds);
    engine::Runtime& rt = host.Runtime();
    // Time is counted in fixed frames and not by the clock, so the limits mean the same on a slow
    // machine.
    const double dt = rt.Config().frameTime;
    auto prefs = [&] { return rt.GetService<engine::PrefsStore>(); };
    auto step = [&] {
        bot.Tick();
        host.Step();
    };
    // Until the level's start panel waits for the finger.
    double t = 0;
    // The bot ticks here too, so it can answer prompts on the way. The panel is tested before each
    // step, so the loop ends before the bot has ticked with it in view.
    for (; t < kStartLimit; t += dt) {
        game::UIController* ui = game::UIController::Instance();
        if (ui && Active(ui->InitInstPanel)) break;
        step();
    }
    // A break leaves t below the limit, so this tells a timeout from a panel that was found.
    if (t >= kStartLimit) {
        run.outcome = "stuck";
        return run;
    }
    // The baseline for run.cash: 120 here and 185 at the end make 65 earned.
    const int cash0 = prefs()->GetInt("Cash", 0);
    const int scene = rt.Scenes().ActiveScene().InstanceId();
    bool decided = false;
    for (t = 0; run.outcome.empty(); t += dt) {
        step();
        const game::LevelController* level = game::CurrentLevel();
        // Only the first frame that finds the level decided is recorded; what the meter does
        // afterwards no longer counts.
        if (!decided && level && level->IsDecided()) {
            decided = true;
            run.meter = game::ProgressSliderController::ProgressValue;
            run.seconds = t;
        }
        game::UIController* ui = game::UIController::Instance();
        // The stored level is a second sign of a win beside the panel. Its default is index, so a
        // missing key does not read as progress. The win is tested first because a scene change in
        // the same frame would otherwise count as stuck.
        if (prefs()->GetInt("CurrentLevel", index) != index || (ui && Active(ui->CompletePanel))) run.outcome = "win";
        else if (ui && Active(ui->FailPanel)) run.outcome = "fail";
        else if (t > kLevelLimit || rt.QuitRequested() || rt.Scenes().ActiveScene().InstanceId() != scene)
            run.outcome = "stuck";
    }
    // A run that ends without a decision reports the meter and the time at its end.
    if (!decided) {
        run.meter = game::ProgressSliderController::ProgressValue;
        run.seconds = t;
    }
    // A win pays on the level-complete screen: play it out until the next scene.
    if (run.outcome == "win")
        for (double w = 0; w < 30.0 && rt.Scenes().ActiveScene().InstanceId() == scene; w += dt) step();
    run.cash = prefs()->GetInt("Cash", 0) - cash0;
    return run;
}

std::vector<std::string> BalanceReport::Run(const BalanceOptions& options, std::vector<BalanceEntry>* out) {
    std::vector<std::string> findings;
    // The catalogue the game runs with: the start-up scene's active level flow.
    std::vector<game::Level> catalogue;
    {
        HostConfig hc = options.host;
        hc.windowed = hc.offscreen = false;
        hc.quietLog = true;
        hc.dataDir = FreshDir();
        {
            // The inner block destroys the host before its directory is removed, since its log and
            // store live there. The catalogue is copied out because the controller goes with the
            // host.
            GameHost host(hc);
            if (host.Start(""))
                if (game::GameController* gc = game::GameController::Instance()) catalogue = gc->AllLevelsData;
        }
        std::error_code ec;
        fs::remove_all(hc.dataDir, ec);
    }
    // This early return writes no file and leaves out untouched.
    if (catalogue.empty()) return {"the start-up scene has no level catalogue"};
    const engine::EnumInfo* types = engine::Registry::FindEnum("SceneType");
    std::vector<BalanceEntry> entries;
    std::printf("%-5s %-14s %-7s %-6s %5s %6s %8s %7s %5s\n", "entry", "scene", "variant", "policy", "wins",
                "meter", "cash", "seconds", "stuck");
    for (size_t i = 0; i < catalogue.size(); ++i) {
        BalanceEntry e;
        e.index = static_cast<int>(i);
        e.scene = static_cast<int>(catalogue[i].levelType);
        e.variant = catalogue[i].LevelNo;
        if (options.onlyScene >= 0 && e.scene != options.onlyScene) continue;
        const std::string* typeName = types ? types->NameOf(e.scene) : nullptr;
        e.levelType = typeName ? *typeName : std::to_string(e.scene);
        // An entry naming the same scene and variant as an earlier one plays the same from a fresh
        // save: its runs are the earlier one's.
        bool repeat = false;
        // A repeat skips only the playing: its rows are still printed and its findings still
        // checked, on the copied runs.
        for (const BalanceEntry& earlier : entries)
            if (earlier.scene == e.scene && earlier.variant == e.variant) {
                e.good = earlier.good;
                e.random = earlier.random;
                e.bad = earlier.bad;
                repeat = true;
            }
        // Good has to come before Bad, whose check reads e.good. With a good mean meter of 0.80, a
        // bad policy that wins each run needs a mean below 0.75 to avoid a finding: 0.76 is
        // reported, 0.70 is not.
        for (AutoplayPolicy policy : {AutoplayPolicy::Good, AutoplayPolicy::Random, AutoplayPolicy::Bad}) {
            std::vector<BalanceRun>& runs =
                policy == AutoplayPolicy::Good ? e.good : policy == AutoplayPolicy::Bad ? e.bad : e.random;
            for (int r = 0; r < options.runs && !repeat; ++r) {
                HostConfig hc = options.host;
                hc.dataDir = FreshDir();
                // Each policy and entry gets the same row of seeds (100, 101, 102 for three runs
                // from 100), so they are compared on equal terms.
                hc.seed = options.host.seed + static_cast<uint64_t>(r);
                runs.push_back(PlayEntry(hc, e.index, policy, options.watchAds));
                std::error_code ec;
                fs::remove_all(hc.dataDir, ec);
            }
            const json s = Summary(runs);
            std::printf("%-5d %-14s %-7d %-6s %2d/%-2d %6.2f %8.1f %7.1f %5d\n", e.index, e.levelType.c_str(), e.variant,
                        PolicyName(policy), s["wins"].get<int>(), options.runs, s["mean_meter"].get<double>(),
                        s["mean_cash"].get<double>(), s["mean_seconds"].get<double>(), s["stuck"].get<int>());
            std::fflush(stdout);
            const std::string name = "entry " + std::to_string(e.index) + " (" + e.levelType + " variant " +
                                     std::to_string(e.variant) + ")";
            if (s["stuck"].get<int>() > 0)
                findings.push_back(name + ": the " + PolicyName(policy) + " policy got stuck " +
                                   std::to_string(s["stuck"].get<int>()) + " times");
            if (policy == AutoplayPolicy::Good && s["wins"].get<int>() == 0)
                findings.push_back(name + ": the good policy never won");
            // A level type without a failure (its run always ends in the finale) is lost by the
            // poorer ending: the bad policy must fail or finish with a lower meter than the good one.
            if (policy == AutoplayPolicy::Bad && s["wins"].get<int>() == options.runs &&
                !(s["mean_meter"].get<double>() < Summary(e.good)["mean_meter"].get<double>() - 0.05))
                findings.push_back(name + ": the bad policy never lost (never failed, and its meter was not below the good policy's)");
        }
        entries.push_back(std::move(e));
    }
    // The catalogue is not empty here, so an empty list means the scene filter dropped each entry.
    if (entries.empty()) findings.push_back("no catalogue entry of scene " + std::to_string(options.onlyScene));
    if (!options.file.empty()) {
        // The findings are copied into the document now, so a failure to write it shows up only in
        // the returned list.
        json doc = {{"runs_per_policy", options.runs}, {"seed", options.host.seed}, {"entries", json::array()},
                    {"findings", findings}};
        for (const BalanceEntry& e : entries)
            doc["entries"].push_back({{"entry", e.index},
                                      {"scene", e.scene},
                                      {"variant", e.variant},
                                      {"level_type", e.levelType},
                                      {"good", Summary(e.good)},
                                      {"random", Summary(e.random)},
                                      {"bad", Summary(e.bad)}});
        std::ofstream file(options.file, std::ios::trunc);
        file << doc.dump(1) << "\n";
        // A failed open also leaves the stream in a failed state, so this one test covers opening
        // and writing.
        if (!file) findings.push_back("cannot write the report to " + options.file);
    }
    // Moved out last, after the file has been built from the entries.
    if (out) *out = std::move(entries);
    return findings;
}

} // namespace app
