// The game executable: a window when a display is available, headless otherwise.

#include "app/Autoplay.h"
#include "app/BalanceReport.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {
// Either variable is enough, but it must be non-empty: DISPLAY="" counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
// A log sink writing to a file of its own, removed before the file closes.
class LogFileSink {
  public:
    LogFileSink() = default;
    // A copy would remove the same sink and close the same file a second time.
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;
    ~LogFileSink() {
        if (!file_) return;
        engine::Log::RemoveSink(sink_);
        std::fclose(file_);
    }
    // Call it once per object, since it overwrites file_ and sink_. On failure file_ stays null,
    // which tells the destructor that there is nothing to undo.
    bool Open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) return false;
        // The sink holds the bare FILE pointer, so it must not outlive the open file. Flushing
        // after each line keeps the log complete up to the last line if the process crashes.
        sink_ = engine::Log::AddSink([file = file_](const engine::LogLine& line) {
            std::fprintf(file, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
            std::fflush(file);
        });
        return true;
    }

  private:
    std::FILE* file_ = nullptr;
    int sink_ = 0;
};
} // namespace

// Picks one mode and returns from it, in this order: usage, scenario, balance report, then a live
// game played by the bot, in a window or offscreen, or headless. Exit code 2 means bad options or
// an unwritable log file, and 1 a game that did not start, a recording that could not be written
// or a report with findings; a scenario returns its own code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "milestones: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    app::Options opt = *parsed.options;
    if (opt.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    if (!opt.scenario.empty()) {
        engine::Log::SetStderr(false);
        app::ScenarioOptions so;
        so.eventsOut = opt.eventsOut;
        so.logOut = opt.logOut;
        // Set only when the seed was given on the command line; otherwise the option's default
        // would override the seed in the scenario file.
        if (opt.seedGiven) so.seed = opt.seed;
        app::ScenarioReport report = app::ScenarioRunner::RunFile(opt.scenario, so);
        for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
        if (report.exitCode == 0) std::printf("%s: all expectations held\n", opt.scenario.c_str());
        return report.exitCode;
    }

    app::HostConfig hc;
    hc.dataDir = opt.dataDir;
    hc.seed = opt.seed;
    hc.remoteConfig = opt.remoteConfig;
    hc.offline = opt.offline;
    hc.adFill = opt.adFill;
    hc.adWatch = opt.adBehaviour == app::AdBehaviour::Watch;
    hc.fps = opt.fps;
    hc.width = opt.width;
    hc.height = opt.height;
    // --log outside a scenario: every line also goes to that file (the data directory keeps its own).
    LogFileSink logFile;
    // logFile is declared before the host and so destroyed after it, which lets lines logged while
    // the host shuts down still reach the file.
    if (!opt.logOut.empty() && !logFile.Open(opt.logOut)) {
        std::fprintf(stderr, "milestones: cannot write the log file %s: %s\n", opt.logOut.c_str(), std::strerror(errno));
        return 2;
    }
    if (!opt.logOut.empty()) engine::Log::Infof("log: also written to {}", opt.logOut);

    bool windowed = !opt.headless && HasDisplay();
    // The notice is for a user who expected a window; with --headless nothing is said.
    if (!opt.headless && !windowed) {
        if (opt.screenshot.empty())
            engine::Log::Info("milestones: no display found, running headless (no window, no sound)");
        else
            engine::Log::Info("milestones: no display found, rendering offscreen for the screenshot");
    }
    hc.windowed = windowed;
    // Offscreen rendering is asked for only when there is no window and a screenshot is wanted.
    hc.offscreen = !windowed && !opt.screenshot.empty();

    // Returns before the recording is set up below, so --record has no effect together with a
    // report.
    if (!opt.report.empty()) {
        engine::Log::SetStderr(false);
        app::BalanceOptions bo;
        bo.runs = opt.autoplay;
        bo.file = opt.report;
        bo.onlyScene = opt.reportScene;
        bo.host = hc;
        bo.watchAds = opt.autoplayWatchAds;
        const std::vector<std::string> findings = app::BalanceReport::Run(bo);
        for (const std::string& f : findings) std::printf("finding: %s\n", f.c_str());
        std::printf("%s: %zu findings\n", opt.report.c_str(), findings.size());
        // Findings make the exit code 1, so a calling script can tell without reading the output.
        return findings.empty() ? 0 : 1;
    }

    // --record: the session on the fixed frame time and the deterministic services, from the save
    // it found, written as a scenario when it ends.
    hc.replayable = !opt.record.empty();
    nlohmann::json startSave;
    // With no directory given, the save is read from the default one. The read must stay ahead of
    // Start, or the values saved by the first frame would pass for the starting save.
    if (hc.replayable) startSave = app::SessionRecorder::ReadSave(hc.dataDir.empty() ? engine::DefaultDataDir() : hc.dataDir);
    app::GameHost host(hc);
    if (!host.Start(opt.scene)) return 1;
    std::unique_ptr<app::SessionRecorder> recorder;
    // Declared after host, the recorder is destroyed first, so its reference to the host stays
    // valid throughout.
    if (hc.replayable) recorder = std::make_unique<app::SessionRecorder>(host, std::move(startSave));
    // The endings below go through here, so the recording is written whichever way the game was
    // played. A failed write turns the status into 1; without a recorder the status passes
    // unchanged.
    auto finish = [&](int status) {
        if (recorder && !recorder->Write(opt.record)) return 1;
        return status;
    };
    // Without a window the bot plays the given number of levels and the run ends; a count of 0
    // falls through to the modes below.
    if (opt.autoplay > 0 && !windowed) {
        engine::Log::SetStderr(false);
        app::Autoplay bot(host, opt.autoplayPolicy, opt.autoplayWatchAds);
        bot.PlayLevels(opt.autoplay);
        return finish(0);
    }
    if (windowed || hc.offscreen) {
        std::unique_ptr<app::Autoplay> bot;
        // The count is not passed on here: any value from 0 up just switches the bot on, and the
        // loop ends by its own rules.
        if (opt.autoplay >= 0) bot = std::make_unique<app::Autoplay>(host, opt.autoplayPolicy, opt.autoplayWatchAds);
        // The bot lives until RunWindowLoop returns, so the callback can hold it by reference.
        // Without a bot an empty function is passed.
        return finish(host.RunWindowLoop(opt.frames, opt.screenshot, bot ? [&] { bot->Tick(); } : std::function<void()>()));
    }

    // Headless: fixed frames until --frames or the game quits; 30 s of play by default.
    const int frames = opt.frames > 0 ? opt.frames : 1800;
    // The quit request is checked before each step, so no further frame runs once the game has
    // asked to end.
    for (int i = 0; i < frames && !host.Runtime().QuitRequested(); ++i) host.Step();
    engine::Log::Infof("milestones: headless run ended after {} frames in scene '{}'", frames,
                       host.Runtime().Scenes().ActiveScene().Name());
    return finish(0);
}
