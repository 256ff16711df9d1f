// A process killed at any moment while saving leaves a prefs file that loads cleanly and holds
// everything it had flushed.

#include "engine/core/Log.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/PrefsFile.h"
#include "tests/engine/platform/PrefsTestDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kBatch = 40;
constexpr int kChildGaveUp = 3;

// Runs in the forked child and never returns: writes k<i> = i batch by batch, flushing each batch
// and then reporting its last index on the pipe, until killed.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int reportFd) {
    FilePrefsStore store(dir);
    for (std::int32_t next = 0;;) {
        for (int j = 0; j < kBatch; ++j, ++next) store.SetInt("k" + std::to_string(next), next);
        // Values that are rewritten each batch, so an old file cannot pass for a new one.
        store.SetInt("last", next - 1);
        store.SetString("lastText", "through " + std::to_string(next - 1));
        if (!store.Flush()) ::_exit(kChildGaveUp);
        std::int32_t last = next - 1;
        if (::write(reportFd, &last, sizeof last) != sizeof last) ::_exit(kChildGaveUp);
    }
}

// Reads one report; false at end of pipe.
bool ReadReport(int fd, std::int32_t& last) {
    char* out = reinterpret_cast<char*>(&last);
    std::size_t got = 0;
    while (got < sizeof last) {
        ssize_t n = ::read(fd, out + got, sizeof last - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += std::size_t(n);
    }
    return true;
}

// The loader reported no damage: no error line and nothing moved aside.
void ExpectNoDamageReport(const LogCapture& capture, const test::PrefsTestDir& dir) {
    for (const LogLine& line : capture.Lines())
        EXPECT_TRUE(line.level != LogLevel::Error) << "error line: " << line.text;
    EXPECT_THAT(dir.NamesStartingWith("prefs.json.damaged"), ::testing::IsEmpty());
    EXPECT_THAT(dir.NamesStartingWith("prefs.json.bak.damaged"), ::testing::IsEmpty());
}

TEST(PrefsDurability, KillDuringSavesKeepsEveryFlushedValue) {
    // Kill after this many flushes were reported: early, with a small file, and later with
    // thousands of values, when each save takes longer.
    for (int killAfterReports : {1, 4, 15, 40, 70}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfterReports) + " reported flushes");
        test::PrefsTestDir dir;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(dir.Path(), fds[1]);
        }
        ::close(fds[1]);

        std::int32_t lastFlushed = -1;
        int reports = 0;
        std::int32_t report = 0;
        while (reports < killAfterReports && ReadReport(fds[0], report)) {
            lastFlushed = report;
            ++reports;
        }
        ::kill(child, SIGKILL);
        // Flushes that completed before the signal landed are still in the pipe.
        while (ReadReport(fds[0], report)) lastFlushed = report;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        ASSERT_EQ(reports, killAfterReports);

        LogCapture capture;
        FilePrefsStore store(dir.Path());
        ExpectNoDamageReport(capture, dir);

        // The file is one consistent save: at least the last reported one, maybe the next.
        std::int32_t last = store.GetInt("last", -1);
        EXPECT_GE(last, lastFlushed);
        EXPECT_LE(last, lastFlushed + kBatch);
        EXPECT_EQ(store.GetString("lastText", ""), "through " + std::to_string(last));
        int wrong = 0;
        for (std::int32_t i = 0; i <= last; ++i)
            if (store.GetInt("k" + std::to_string(i), -1) != i) ++wrong;
        EXPECT_EQ(wrong, 0) << "of " << last + 1 << " values";
        EXPECT_FALSE(store.HasKey("k" + std::to_string(last + 1)));
    }
}

// Checks what a killed child left behind: it loads without a damage report, holds exactly save
// number `expectedSave` (k1..k<n>), and the store can save on top of it.
void ExpectCleanLoadOfSave(const test::PrefsTestDir& dir, int expectedSave) {
    {
        LogCapture capture;
        FilePrefsStore store(dir.Path());
        ExpectNoDamageReport(capture, dir);
        EXPECT_EQ(store.GetInt("save", 0), expectedSave);
        for (int i = 1; i <= expectedSave + 1; ++i)
            EXPECT_EQ(store.HasKey("k" + std::to_string(i)), i <= expectedSave) << "k" << i;
        store.SetInt("afterRestart", 1);
        EXPECT_TRUE(store.Flush());
    }
    FilePrefsStore again(dir.Path());
    EXPECT_EQ(again.GetInt("save", 0), expectedSave);
    EXPECT_EQ(again.GetInt("afterRestart", 0), 1);
}

TEST(PrefsDurability, KillAtEachStepOfASaveLeavesTheLastCompleteSave) {
    using Step = PrefsFile::SaveStep;
    struct StepCase {
        Step step;
        const char* name;
        bool saveCounts; // whether the interrupted save is the one found afterwards
    };
    const StepCase steps[] = {
        {Step::TempCreated, "temp file created", false},
        {Step::TempWritten, "temp file written", false},
        {Step::BackupRotated, "old file moved to the backup", false},
        {Step::Replaced, "temp file renamed into place", true},
    };
    // The first save has no file to rotate, the second no backup yet, the third both.
    for (int killedSave : {1, 2, 3}) {
        for (const StepCase& c : steps) {
            SCOPED_TRACE("save " + std::to_string(killedSave) + " killed at: " + c.name);
            test::PrefsTestDir dir;
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                PrefsFile file(dir.Path());
                PrefsValues values = file.Load();
                int save = 0;
                file.SetSaveStepHook([&](Step step) {
                    if (save == killedSave && step == c.step) ::raise(SIGKILL);
                });
                for (save = 1; save <= killedSave; ++save) {
                    values.SetInt("save", save);
                    values.SetInt("k" + std::to_string(save), save);
                    if (!file.Save(values)) ::_exit(kChildGaveUp);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the child ended on its own, status " << status;
            ExpectCleanLoadOfSave(dir, c.saveCounts ? killedSave : killedSave - 1);
        }
    }
}

} // namespace
} // namespace engine
