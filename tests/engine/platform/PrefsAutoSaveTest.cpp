// When a store saves without an explicit Flush: the one-second timer and the scene, pause and
// quit hooks, and that an unchanged store never writes.

#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "tests/engine/platform/PrefsTestDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The int saved on disk under `key`, or nothing when there is no file or no such key.
std::optional<int> SavedInt(const test::PrefsTestDir& dir, const std::string& key) {
    // No file is an ordinary answer here, but a file that is not valid JSON or lacks "values"
    // throws and fails the calling test.
    if (!dir.Exists("prefs.json")) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(dir.Read("prefs.json"));
    auto it = doc.at("values").find(key);
    if (it == doc.at("values").end()) return std::nullopt;
    return it->get<int>();
}

TEST(PrefsAutoSave, AChangeReachesDiskOnceTicksPassOneSecondAndNotBefore) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("Cash", 10);
    // Nine ticks of 0.1 add up to about 0.9 s, just short of the one-second limit.
    for (int frame = 0; frame < 9; ++frame) store.Tick(0.1);
    // Saves may run in the background, so a missing file proves nothing until pending writes have
    // finished.
    store.WaitForWrites();
    EXPECT_FALSE(dir.Exists("prefs.json")) << "saved after only 0.9 s";
    EXPECT_TRUE(store.HasUnsavedChanges());

    // A plain double sum of ten 0.1 steps ends slightly below 1.0, yet the save is expected on
    // this tick.
    store.Tick(0.1);
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "Cash"), 10);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(PrefsAutoSave, KeepsChangingValuesStillSaveOneSecondAfterTheFirstChange) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    // A change every frame must not keep pushing the save back.
    for (int frame = 0; frame < 10; ++frame) {
        // The timer starts with the change in frame 0, and the tenth tick comes after 9 was set,
        // so the file holds 9. If each change restarted the timer, only 0.1 s would ever pass
        // between changes and no file would appear.
        store.SetInt("Distance", frame);
        store.Tick(0.1);
    }
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "Distance"), 9);

    // The next change starts a new second of its own.
    store.SetInt("Distance", 100);
    // Half a second after the new change the file must still hold 9, which shows that no time is
    // carried over from the previous save.
    store.Tick(0.5);
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "Distance"), 9);
    store.Tick(0.5);
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "Distance"), 100);
}

TEST(PrefsAutoSave, ABadFrameTimeDoesNotDelayTheSave) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("Cash", 1);
    // Added to an elapsed time, -5.0 would put the save off by five seconds, and NaN would make
    // every later comparison with the limit false. The single 1.0 s tick below must be enough on
    // its own.
    store.Tick(-5.0);
    store.Tick(std::numeric_limits<double>::quiet_NaN());
    store.Tick(1.0);
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "Cash"), 1);
}

TEST(PrefsAutoSave, SceneSwitchSavesAChangedStoreInTheBackground) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("CurrentLevel", 4);
    store.NotifySceneSwitch();
    // The scene switch does not promise a finished write on return, unlike the hooks in SyncHooks,
    // so the test waits before it reads the file.
    store.WaitForWrites();
    EXPECT_EQ(SavedInt(dir, "CurrentLevel"), 4);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // The switch covered the change, so the timer has nothing left to save.
    std::filesystem::remove(dir.File("prefs.json"));
    // With the file removed, any further write would show up as a new prefs.json; two seconds is
    // well past the limit if the timer were still running.
    store.Tick(2.0);
    store.WaitForWrites();
    EXPECT_FALSE(dir.Exists("prefs.json"));
}

// One way of saving that must be finished when the call returns. The tests read the file straight
// after `call`, with no WaitForWrites in between.
struct SyncHook {
    const char* name;
    std::function<void(FilePrefsStore&)> call;
};

const std::vector<SyncHook>& SyncHooks() {
    // Flush is the only entry that returns a result, so its lambda checks it; for the other two
    // the file contents are the only evidence.
    static const std::vector<SyncHook> hooks = {
        {"Flush", [](FilePrefsStore& s) { EXPECT_TRUE(s.Flush()); }},
        {"NotifyPause", [](FilePrefsStore& s) { s.NotifyPause(); }},
        {"NotifyQuit", [](FilePrefsStore& s) { s.NotifyQuit(); }},
    };
    return hooks;
}

TEST(PrefsAutoSave, FlushPauseAndQuitHaveSavedWhenTheyReturn) {
    for (const SyncHook& hook : SyncHooks()) {
        SCOPED_TRACE(hook.name);
        test::PrefsTestDir dir;
        FilePrefsStore store(dir.Path());
        store.SetInt("Cash", 31);
        hook.call(store);
        EXPECT_EQ(SavedInt(dir, "Cash"), 31);

        // Also when a background save of an older state is still queued or running.
        store.SetInt("Cash", 32);
        // This asks for a background save of 32, and the one-second tick below asks for one of 33.
        // The value 34 is left for the hook, which may therefore start while older saves are still
        // pending.
        store.NotifySceneSwitch();
        store.SetInt("Cash", 33);
        store.Tick(1.0);
        store.SetInt("Cash", 34);
        hook.call(store);
        EXPECT_EQ(SavedInt(dir, "Cash"), 34);
        // Reading again after all writes are done catches a background save of 32 or 33 that
        // finishes late and replaces the newer file.
        store.WaitForWrites();
        EXPECT_EQ(SavedInt(dir, "Cash"), 34) << "an older background save landed last";
    }
}

TEST(PrefsAutoSave, AnUnchangedStoreWritesNothing) {
    struct Scenario {
        const char* name;
        std::function<void(FilePrefsStore&)> before; // what happened before the file was removed
    };
    const std::vector<Scenario> scenarios = {
        {"freshly loaded", [](FilePrefsStore&) {}},
        {"after a save", [](FilePrefsStore& s) {
             s.SetInt("Cash", 2);
             // An ASSERT inside a lambda leaves only the lambda, so the test body goes on after a
             // failure here.
             ASSERT_TRUE(s.Flush());
         }},
        {"after writing the values it already had", [](FilePrefsStore& s) {
             // These calls repeat what the file already holds or delete a key that is absent, so
             // none of them may mark the store as changed.
             s.SetInt("Cash", 1);
             s.SetString("PlayerName", "Ana");
             s.DeleteKey("Missing");
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        test::PrefsTestDir dir;
        dir.Write("prefs.json", R"({"version": 1, "values": {"Cash": 1, "PlayerName": "Ana"}})");
        {
            FilePrefsStore store(dir.Path());
            scenario.before(store);
            // Removing a file that does not exist is not an error, so this also suits scenarios
            // that made no backup. From here on, any write leaves a visible entry.
            std::filesystem::remove(dir.File("prefs.json"));
            std::filesystem::remove(dir.File("prefs.json.bak"));

            // Thirty ticks of 0.5 make 15 s, many times the auto-save delay.
            for (int frame = 0; frame < 30; ++frame) store.Tick(0.5);
            store.NotifySceneSwitch();
            store.NotifyPause();
            store.NotifyQuit();
            EXPECT_TRUE(store.Flush());
            store.WaitForWrites();
            EXPECT_FALSE(store.HasUnsavedChanges());
        }
        // The store has been destroyed by now, so a write made on destruction would be noticed
        // too. The message is evaluated only on failure, when there is a first entry to name.
        EXPECT_TRUE(dir.Names().empty()) << "first entry: " << dir.Names().front();
    }
}

// The memory store follows the same policy; its count is what game-code tests check.
TEST(PrefsAutoSave, MemoryStoreCountsTheSavesItWouldMake) {
    // The steps share one store and run in order, so `flushCount` is a running total and a step
    // may rely on the one before it. For example, "1.0 s" adds just 0.01 to the earlier 0.99 and
    // moves the count from 0 to 1.
    struct Step {
        const char* what;
        std::function<void(MemoryPrefsStore&)> action;
        int flushCount;
        bool unsaved;
    };
    const std::vector<Step> steps = {
        {"nothing yet", [](MemoryPrefsStore&) {}, 0, false},
        {"unchanged hooks and ticks", [](MemoryPrefsStore& s) {
             s.Tick(5.0);
             s.NotifySceneSwitch();
             s.NotifyPause();
             s.NotifyQuit();
         }, 0, false},
        {"change", [](MemoryPrefsStore& s) { s.SetInt("Cash", 1); }, 0, true},
        {"0.99 s", [](MemoryPrefsStore& s) { s.Tick(0.99); }, 0, true},
        {"1.0 s", [](MemoryPrefsStore& s) { s.Tick(0.01); }, 1, false},
        {"more ticks after the save", [](MemoryPrefsStore& s) { s.Tick(3.0); }, 1, false},
        {"same value again", [](MemoryPrefsStore& s) { s.SetInt("Cash", 1); }, 1, false},
        {"delete a missing key", [](MemoryPrefsStore& s) { s.DeleteKey("Gems"); }, 1, false},
        {"scene switch after a change", [](MemoryPrefsStore& s) {
             s.SetString("Name", "Ana");
             // The switch saves at once and raises the count to 2; the 2.0 s tick in the next step
             // must leave it there.
             s.NotifySceneSwitch();
         }, 2, false},
        {"timer cancelled by that switch", [](MemoryPrefsStore& s) { s.Tick(2.0); }, 2, false},
        {"pause after a change", [](MemoryPrefsStore& s) {
             s.DeleteKey("Name");
             s.NotifyPause();
         }, 3, false},
        {"quit after a change", [](MemoryPrefsStore& s) {
             s.SetInt("Cash", 2);
             s.NotifyQuit();
         }, 4, false},
        {"explicit flush of an unchanged store still counts", [](MemoryPrefsStore& s) { s.Flush(); }, 5, false},
    };
    MemoryPrefsStore store;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(store);
        EXPECT_EQ(store.FlushCount(), step.flushCount);
        EXPECT_EQ(store.HasUnsavedChanges(), step.unsaved);
        // With unsaved changes pending, the saved copy may lag behind the live values, so the two
        // are compared only when nothing is pending.
        if (!step.unsaved) {
            EXPECT_TRUE(store.SavedValues() == store.Values());
        }
    }
}

} // namespace
} // namespace engine
