// A session recorded through the recorder (here a headless bot session: the window posts its
// touches through the same input queue) replays as a scenario to the same saved state and events.

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "engine/platform/PrefsStore.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string Joined(const ScenarioReport& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

// Each test gets one directory holding the game's save in "data" and, beside it, the recorded
// session and the scenario written for the replay.
class SessionRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::test::AllowErrorLine("");
        dir_ = fs::temp_directory_path() / ("milestones-record-test-" + std::to_string(getpid()));
        // A run that was broken off may have left a save behind, and a fresh install must not find
        // one.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// A fresh install played by the bot through its first level and into the next, recorded.
    json RecordBotSession(const json& save) {
        // With an empty save no prefs file is written at all, which is what makes the session a
        // fresh install.
        if (!save.empty()) {
            std::ofstream(dir_ / "data" / "prefs.json") << json{{"version", 1}, {"values", save}}.dump();
        }
        HostConfig hc;
        hc.dataDir = (dir_ / "data").string();
        hc.seed = 5;
        hc.quietLog = true;
        hc.replayable = true;
        json recorded;
        {
            // Read before the host starts, because the running game changes the save and the
            // recording must hold the state the session began with.
            const json startSave = SessionRecorder::ReadSave(hc.dataDir);
            GameHost host(hc);
            EXPECT_TRUE(host.Start(""));
            // Created after the start but before the first step, so no frame or touch of the
            // session is missed. It is declared after the host and therefore destroyed before it.
            SessionRecorder recorder(host, startSave);
            Autoplay bot(host, AutoplayPolicy::Good, 0);
            engine::PrefsStore* prefs = host.Runtime().GetService<engine::PrefsStore>();
            // Read from the store instead of being assumed to be 0, since a given save may start
            // at a later entry.
            const int level0 = prefs->GetInt("CurrentLevel", 0);
            // Runs until the saved level changes, for at most 9000 frames; the check after the
            // loop tells which of the two ended it.
            for (int i = 0; i < 60 * 150 && prefs->GetInt("CurrentLevel", 0) == level0; ++i) {
                bot.Tick();
                host.Step();
            }
            EXPECT_NE(prefs->GetInt("CurrentLevel", 0), level0) << "the bot did not complete the level";
            // Another 180 frames take the recording past the level change and into the next level.
            for (int i = 0; i < 60 * 3; ++i) {
                bot.Tick();
                host.Step();
            }
            EXPECT_TRUE(recorder.Write((dir_ / "session.json").string()));
        }
        std::ifstream(dir_ / "session.json") >> recorded;
        return recorded;
    }

    // Goes through a file, as a recording would when run by hand, and the stream is closed before
    // the runner opens it.
    ScenarioReport Replay(const json& scenario) {
        const fs::path file = dir_ / "replay.json";
        std::ofstream(file, std::ios::trunc) << scenario.dump(1);
        return ScenarioRunner::RunFile(file.string());
    }

    fs::path dir_;
};

TEST_F(SessionRecorderTest, ARecordedSessionReplaysToTheSameSaveAndEvents) {
    const json recorded = RecordBotSession(json::object());
    ASSERT_TRUE(recorded.contains("steps"));
    EXPECT_EQ(recorded.value("seed", 0), 5);
    EXPECT_FALSE(recorded.contains("prefs")) << "a fresh install starts from an empty save";
    int touches = 0, events = 0;
    // Each contains() adds 0 or 1. The event count is also needed below to find the step with the
    // final save.
    for (const json& s : recorded["steps"]) {
        touches += s.contains("touch");
        events += s.contains("expect") && s["expect"].contains("event");
    }
    EXPECT_GT(touches, 10) << "the privacy panel, the start panel and the steering are touches";
    EXPECT_GT(events, 3);
    // The recording ends with one step for each event, and the step just before them holds the
    // expected save. With 40 steps and 6 events that is index 40 - 6 - 1 = 33.
    const json& end = recorded["steps"][recorded["steps"].size() - events - 1]["expect"];
    ASSERT_TRUE(end.contains("prefs"));
    EXPECT_EQ(end["prefs"].value("PolicyShown", 0), 1);
    EXPECT_EQ(end["prefs"].value("CurrentLevel", 0), 1);

    const ScenarioReport replay = Replay(recorded);
    EXPECT_EQ(replay.exitCode, 0) << Joined(replay);

    // The expectations are real: the same session without its touches never leaves the privacy panel.
    json untouched = recorded;
    // Only the touches are dropped; frames and expectations stay in their order, so the replay
    // differs from the recording in nothing but its input.
    json steps = json::array();
    for (const json& s : recorded["steps"])
        if (!s.contains("touch")) steps.push_back(s);
    untouched["steps"] = steps;
    const ScenarioReport diverged = Replay(untouched);
    // 1 and not 2: the shortened file is still a valid scenario, and it is its expectations that
    // fail.
    EXPECT_EQ(diverged.exitCode, 1) << Joined(diverged);
    EXPECT_NE(Joined(diverged).find("(expect): prefs '"), std::string::npos) << Joined(diverged);
}

TEST_F(SessionRecorderTest, TheSaveTheSessionStartedFromIsPartOfTheRecording) {
    // A player with cash and the privacy panel behind them, standing at the second entry.
    const json save = {{"PolicyShown", 1}, {"Cash", 1234}, {"CurrentLevel", 1}, {"PlayerName", "qa"}};
    const json recorded = RecordBotSession(save);
    ASSERT_TRUE(recorded.contains("prefs"));
    // The whole object is compared, so numbers and text alike have to come through unchanged and
    // no key may be added by the running game.
    EXPECT_EQ(recorded["prefs"], save);
    const ScenarioReport replay = Replay(recorded);
    EXPECT_EQ(replay.exitCode, 0) << Joined(replay);
}

} // namespace
} // namespace app
