// The prefs file on disk: its format, the backup rotation, and recovery from missing or damaged
// files.

#include "engine/core/Log.h"
#include "engine/platform/FilePrefsStore.h"
#include "tests/engine/platform/PrefsTestDir.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// None of the damaged main files below contains a Cash of 7, so reading 7 proves that the value
// came from the backup.
const std::string kBackupWithCash7 = R"({"version": 1, "values": {"Cash": 7, "PlayerName": "Bea"}})";

// Matches the exact level, not that level and above, and keeps the lines in the order they were
// captured.
std::vector<LogLine> LinesAt(const LogCapture& capture, LogLevel level) {
    std::vector<LogLine> lines;
    for (const LogLine& line : capture.Lines())
        if (line.level == level) lines.push_back(line);
    return lines;
}

TEST(PrefsFile, SavesAVersionedObjectWithIntsAsIntegersAndTextsAsStrings) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("Cash", -120);
    store.SetString("PlayerName", "Ana");
    // Text made only of digits must stay a JSON string; written as a number, it would come back as
    // an int after a reload.
    store.SetString("Digits", "42");
    ASSERT_TRUE(store.Flush());

    nlohmann::json doc = nlohmann::json::parse(dir.Read("prefs.json"));
    EXPECT_EQ(doc.at("version"), 1);
    const nlohmann::json& values = doc.at("values");
    ASSERT_TRUE(values.is_object());
    EXPECT_EQ(values.size(), 3u);
    EXPECT_TRUE(values.at("Cash").is_number_integer());
    EXPECT_EQ(values.at("Cash"), -120);
    EXPECT_TRUE(values.at("PlayerName").is_string());
    EXPECT_EQ(values.at("PlayerName"), "Ana");
    EXPECT_TRUE(values.at("Digits").is_string());
    EXPECT_EQ(store.FilePath(), dir.File("prefs.json"));
}

TEST(PrefsFile, EachSaveKeepsThePreviousOneAsBackupAndLeavesNoTempFile) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("Cash", 1);
    ASSERT_TRUE(store.Flush());
    // The first save finds no earlier file to rotate, so no backup exists yet.
    EXPECT_THAT(dir.Names(), ElementsAre("prefs.json"));

    store.SetInt("Cash", 2);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Cash", 3);
    ASSERT_TRUE(store.Flush());

    EXPECT_THAT(dir.Names(), ElementsAre("prefs.json", "prefs.json.bak"));
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 3);
    // The backup holds the save just before the last one, 2, and not the first one, 1.
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json.bak"))["values"]["Cash"], 2);
}

TEST(PrefsFile, RestartWithoutExplicitFlushKeepsChanges) {
    test::PrefsTestDir dir;
    {
        // Nothing here flushes or ticks, so the changes can only reach the disk when the store is
        // destroyed at the end of this block.
        FilePrefsStore store(dir.Path());
        store.SetInt("Cash", 55);
        store.SetString("SelectedSkins3", "red");
    }
    FilePrefsStore reloaded(dir.Path());
    EXPECT_EQ(reloaded.GetInt("Cash", 0), 55);
    EXPECT_EQ(reloaded.GetString("SelectedSkins3", ""), "red");
}

TEST(PrefsFile, CreatesAMissingDataDirectory) {
    test::PrefsTestDir dir;
    // None of the three levels exists yet, so creating only the last folder would not be enough.
    std::string nested = dir.File("a/b/c");
    FilePrefsStore store(nested);
    store.SetInt("Cash", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/prefs.json"));
}

// `bytes` is a std::string because some cases contain NUL bytes, and the test later compares the
// moved file with it byte for byte.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason; // part of the error line that says what was wrong
};

// Each case must reject the file as a whole, unlike a single unusable value, which costs only its
// own key. A 400-digit number does not fit even in a double, so it counts as damage, while 1e300
// does fit and is merely out of range for one key. In the case with a NUL inside, the text before
// it is 35 characters long, which puts the NUL at offset 35.
std::vector<DamageCase> DamageCases() {
    return {
        {"garbage", "this is not json \x01\xff", "not valid JSON"},
        {"empty file", "", "empty"},
        {"truncated JSON", R"({"version": 1, "values": {"Cash": 12, "Player)", "not valid JSON"},
        {"invalid UTF-8 in a text", "{\"version\": 1, \"values\": {\"Name\": \"\xff\xfe\"}}", "not valid JSON"},
        {"top level is an array", R"([{"version": 1, "values": {}}])", "top level is array"},
        {"top level is a number", "12", "top level is number"},
        {"values is a string", R"({"version": 1, "values": "Cash=3"})", "\"values\""},
        {"values is missing", R"({"version": 1})", "\"values\""},
        {"version is missing", R"({"values": {"Cash": 3}})", "\"version\""},
        {"version is a string", R"({"version": "1", "values": {"Cash": 3}})", "\"version\""},
        {"unknown version", R"({"version": 2, "values": {"Cash": 3}})", "unsupported version 2"},
        {"overflowing exponent", R"({"version": 1, "values": {"Cash": -1e999}})", "number overflow"},
        {"400-digit number", R"({"version": 1, "values": {"Cash": )" + std::string(400, '9') + "}}",
         "number overflow"},
        // What a write cut short by a crash can leave on some filesystems.
        {"only NUL bytes", std::string(1024, '\0'), "only NUL bytes (1024 bytes)"},
        {"a NUL byte inside", std::string(R"({"version": 1, "values": {"Cash": 3)") + '\0' + "}}",
         "a NUL byte at offset 35"},
        {"a value nested 100000 deep",
         R"({"version":1,"values":{"Cash":3,"Deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         "nested deeper than 16 levels at values.Deep[0][0]"},
    };
}

TEST(PrefsFile, DamagedMainFileIsMovedAsideReportedOnceAndTheBackupUsed) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        test::PrefsTestDir dir;
        dir.Write("prefs.json", c.bytes);
        dir.Write("prefs.json.bak", kBackupWithCash7);
        test::ExpectErrorLine(dir.File("prefs.json") + " is damaged");

        // Loading happens in the store's constructor, so the expected error and the capture must
        // both be in place before the store is created.
        LogCapture capture;
        FilePrefsStore store(dir.Path());

        EXPECT_EQ(store.GetInt("Cash", -1), 7);
        EXPECT_EQ(store.GetString("PlayerName", ""), "Bea");
        std::vector<LogLine> errors = LinesAt(capture, LogLevel::Error);
        // One damaged file gives exactly one error line, and that line must name the file, the
        // reason and the name it was moved to.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0].text, HasSubstr(dir.File("prefs.json")));
        EXPECT_THAT(errors[0].text, HasSubstr(c.reason));

        std::vector<std::string> damaged = dir.NamesStartingWith("prefs.json.damaged-");
        ASSERT_THAT(damaged, SizeIs(1));
        EXPECT_THAT(errors[0].text, HasSubstr(damaged[0]));
        // The damaged bytes are kept unchanged under the new name, so nothing the player had is
        // lost by the recovery.
        EXPECT_EQ(dir.Read(damaged[0]), c.bytes);
        // Loading from the backup does not write a new main file; that waits for the next save.
        EXPECT_FALSE(dir.Exists("prefs.json"));
        EXPECT_EQ(dir.Read("prefs.json.bak"), kBackupWithCash7);
    }
}

TEST(PrefsFile, DamagedMainWithoutBackupStartsEmptyAndNeverBecomesTheBackup) {
    test::PrefsTestDir dir;
    dir.Write("prefs.json", "{\"version\": 1, \"values\": {\"Cash\": 9");
    test::ExpectErrorLine(dir.File("prefs.json") + " is damaged");

    FilePrefsStore store(dir.Path());
    // The fragment visibly contains a Cash of 9, but values are not salvaged from a file that
    // fails to parse.
    EXPECT_FALSE(store.HasKey("Cash"));
    store.SetInt("Cash", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Cash", 2);
    ASSERT_TRUE(store.Flush());

    std::vector<std::string> damaged = dir.NamesStartingWith("prefs.json.damaged-");
    ASSERT_THAT(damaged, SizeIs(1));
    EXPECT_EQ(dir.Read(damaged[0]), "{\"version\": 1, \"values\": {\"Cash\": 9");
    // The damaged file was moved aside on load, so the first save had nothing to rotate. The
    // second rotated the file with Cash 1, which is why the backup holds 1 and not the damaged
    // bytes.
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json.bak"))["values"]["Cash"], 1);
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 2);
}

TEST(PrefsFile, DamageInTheSameSecondNeverOverwritesAnEarlierDamagedCopy) {
    test::PrefsTestDir dir;
    test::ExpectErrorLine(dir.File("prefs.json") + " is damaged");
    // The three loads follow each other quickly, so their copies need distinct names even when the
    // clock second is the same. Each store makes no changes and so leaves no prefs.json of its own
    // behind.
    for (const char* bytes : {"first bad", "second bad", "third bad"}) {
        dir.Write("prefs.json", bytes);
        FilePrefsStore store(dir.Path());
    }
    std::vector<std::string> damaged = dir.NamesStartingWith("prefs.json.damaged-");
    ASSERT_THAT(damaged, SizeIs(3));
    std::vector<std::string> contents;
    for (const std::string& name : damaged) contents.push_back(dir.Read(name));
    // The order is left open because the test makes no claim about how the names sort.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first bad", "second bad", "third bad"));
}

TEST(PrefsFile, MissingMainFileWithBackupLoadsTheBackupAndTheNextSaveRecreatesIt) {
    test::PrefsTestDir dir;
    dir.Write("prefs.json.bak", kBackupWithCash7);

    LogCapture capture;
    FilePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Cash", -1), 7);
    // The two values are Cash and PlayerName from kBackupWithCash7.
    EXPECT_TRUE(capture.Contains("loaded 2 values from the backup"));
    // A missing main file is not damage, so nothing may be moved aside.
    EXPECT_THAT(dir.NamesStartingWith("prefs.json.damaged-"), IsEmpty());

    store.SetInt("Cash", 8);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 8);
    // The backup is the last complete save; with no main file it stays as it was.
    EXPECT_EQ(dir.Read("prefs.json.bak"), kBackupWithCash7);
}

TEST(PrefsFile, DamagedBackupWithMissingMainIsMovedAsideAndTheStoreStartsEmpty) {
    test::PrefsTestDir dir;
    dir.Write("prefs.json.bak", "[1, 2");
    test::ExpectErrorLine(dir.File("prefs.json.bak") + " is damaged");

    FilePrefsStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("Cash"));
    // A single matcher means a single entry: the damaged backup under its new name, with no empty
    // prefs.json created by the load.
    EXPECT_THAT(dir.Names(), ElementsAre(::testing::StartsWith("prefs.json.bak.damaged-")));
}

TEST(PrefsFile, BothFilesDamagedAreBothMovedAsideUnderDifferentNames) {
    test::PrefsTestDir dir;
    dir.Write("prefs.json", "main bad");
    dir.Write("prefs.json.bak", "backup bad");
    test::ExpectErrorLine(dir.File("prefs.json") + " is damaged");
    test::ExpectErrorLine(dir.File("prefs.json.bak") + " is damaged");

    FilePrefsStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("Cash"));
    // This prefix does not match names starting with "prefs.json.bak.damaged-", so the two lists
    // cannot overlap. The different contents then show that each file went to its own name.
    std::vector<std::string> main = dir.NamesStartingWith("prefs.json.damaged-");
    std::vector<std::string> backup = dir.NamesStartingWith("prefs.json.bak.damaged-");
    ASSERT_THAT(main, SizeIs(1));
    ASSERT_THAT(backup, SizeIs(1));
    EXPECT_EQ(dir.Read(main[0]), "main bad");
    EXPECT_EQ(dir.Read(backup[0]), "backup bad");
}

TEST(PrefsFile, SomethingOtherThanAFileInItsPlaceIsTreatedAsDamaged) {
    // `name` doubles as the reason expected in parentheses in the error line, so its wording must
    // match the log text.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"a directory, not a file", [](const std::string& path) { std::filesystem::create_directory(path); }},
        // Opening a FIFO for reading would block until a writer came along.
        {"a FIFO, not a regular file", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrefsTestDir dir;
        c.make(dir.File("prefs.json"));
        dir.Write("prefs.json.bak", kBackupWithCash7);
        test::ExpectErrorLine(dir.File("prefs.json") + " is damaged (" + c.name + ")");

        FilePrefsStore store(dir.Path());
        EXPECT_EQ(store.GetInt("Cash", -1), 7);
        EXPECT_THAT(dir.NamesStartingWith("prefs.json.damaged-"), SizeIs(1));
        // Saving works again because the directory or FIFO has been moved out of the way and the
        // path is free for a regular file.
        store.SetInt("Cash", 8);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 8);
    }
}

TEST(PrefsFile, UnknownValueTypesAreSkippedWithAWarningEachAndTheRestLoads) {
    test::PrefsTestDir dir;
    // "Whole" is skipped although 3.0 is a whole number: the decimal point makes it a
    // floating-point value in JSON, and only integers and strings are accepted.
    dir.Write("prefs.json", R"({"version": 1, "values": {
        "Cash": 5, "Name": "x", "Speed": 1.5, "Whole": 3.0, "Flag": true, "List": [1], "Obj": {}, "Nil": null}})");

    LogCapture capture;
    FilePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Cash", -1), 5);
    EXPECT_EQ(store.GetString("Name", ""), "x");
    for (const char* skipped : {"Speed", "Whole", "Flag", "List", "Obj", "Nil"}) {
        SCOPED_TRACE(skipped);
        EXPECT_FALSE(store.HasKey(skipped));
        EXPECT_EQ(capture.Count(std::string("key \"") + skipped + "\""), 1);
    }
    // Six skipped keys give six warnings, so the two good keys cause none.
    EXPECT_THAT(LinesAt(capture, LogLevel::Warning), SizeIs(6));
    EXPECT_THAT(dir.NamesStartingWith("prefs.json.damaged-"), IsEmpty());
}

TEST(PrefsFile, AnIntegerOutOf32BitRangeSkipsOnlyItsKeyWithAWarningNamingIt) {
    // The first two lie one past either end of the 32-bit range, and the third is the largest
    // unsigned 64-bit value, which would turn into -1 if simply cut to 32 bits. The last two
    // exceed 64 bits but still fit in a double, so the file parses and only the key is lost.
    const std::vector<std::string> values = {"2147483648", "-2147483649", "18446744073709551615",
                                             "123456789012345678901234567890", "1e300"};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        test::PrefsTestDir dir;
        dir.Write("prefs.json", R"({"version": 1, "values": {"Level": 4, "Cash": )" + value + R"(, "Name": "Bea"}})");

        LogCapture capture;
        FilePrefsStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("Cash"));
        // The keys on both sides of the bad one must survive, so loading may not stop at the first
        // value it rejects.
        EXPECT_EQ(store.GetInt("Level", -1), 4);
        EXPECT_EQ(store.GetString("Name", ""), "Bea");
        std::vector<LogLine> warnings = LinesAt(capture, LogLevel::Warning);
        ASSERT_THAT(warnings, SizeIs(1));
        EXPECT_THAT(warnings[0].text, HasSubstr("key \"Cash\""));
        EXPECT_THAT(warnings[0].text, HasSubstr("out of 32-bit range"));
        EXPECT_THAT(LinesAt(capture, LogLevel::Error), IsEmpty());
        EXPECT_THAT(dir.NamesStartingWith("prefs.json.damaged-"), IsEmpty());
    }
}

TEST(PrefsFile, ALeftoverTempFileIsIgnored) {
    test::PrefsTestDir dir;
    dir.Write("prefs.json", R"({"version": 1, "values": {"Cash": 4}})");
    // The content is cut short and holds a different Cash, so the test would notice if the temp
    // file were loaded in place of the main one.
    dir.Write("prefs.json.tmp", R"({"version": 1, "values": {"Cash": 99)");
    FilePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Cash", -1), 4);
    store.SetInt("Cash", 5);
    ASSERT_TRUE(store.Flush());
    // The next save uses the same temp name and renames it into place, which clears the leftover.
    EXPECT_FALSE(dir.Exists("prefs.json.tmp"));
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 5);
}

TEST(PrefsFile, FailedSaveLeavesTheFilesAloneAndALaterFlushRetries) {
    test::PrefsTestDir dir;
    FilePrefsStore store(dir.Path());
    store.SetInt("Cash", 1);
    ASSERT_TRUE(store.Flush());
    // Two saves are needed so that both files exist before the failure: the main file with Cash 2
    // and the backup with Cash 1.
    store.SetInt("Cash", 2);
    ASSERT_TRUE(store.Flush());
    const std::string main = dir.Read("prefs.json");
    const std::string backup = dir.Read("prefs.json.bak");

    // A directory where the temp file goes makes the save fail before anything is renamed.
    std::filesystem::create_directory(dir.File("prefs.json.tmp"));
    test::ExpectErrorLine("cannot create " + dir.File("prefs.json.tmp"));
    store.SetInt("Cash", 3);
    EXPECT_FALSE(store.Flush());
    // A failed save must leave the change pending, otherwise the later Flush would have no reason
    // to be sure that 3 still has to reach the disk.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(dir.Read("prefs.json"), main);
    EXPECT_EQ(dir.Read("prefs.json.bak"), backup);

    std::filesystem::remove(dir.File("prefs.json.tmp"));
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(nlohmann::json::parse(dir.Read("prefs.json"))["values"]["Cash"], 3);
    // The backup now equals the main file from before the failure, with Cash 2, so the failed
    // attempt did not use up a rotation.
    EXPECT_EQ(dir.Read("prefs.json.bak"), main);
}

TEST(PrefsFile, UnusableDataDirectoryLogsAndFailsFlushWithoutCrashing) {
    test::PrefsTestDir dir;
    // A path that runs through a regular file cannot be created by any user, whereas a test based
    // on permissions would not fail for root.
    dir.Write("plain-file", "x");
    std::string impossible = dir.File("plain-file/prefs-dir");
    test::ExpectErrorLine("cannot create the data directory " + impossible);
    test::ExpectErrorLine("cannot create " + impossible + "/prefs.json.tmp");

    FilePrefsStore store(impossible);
    store.SetInt("Cash", 1);
    // The store keeps working in memory even though nothing can be saved.
    EXPECT_EQ(store.GetInt("Cash", -1), 1);
    EXPECT_FALSE(store.Flush());
    // A failed background save must also leave the store marked as unsaved, just like the failed
    // Flush above.
    store.NotifySceneSwitch();
    store.WaitForWrites();
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST(PrefsFile, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    test::PrefsTestDir dir;
    {
        FilePrefsStore store(dir.Path());
        // The literal is split because a hex escape takes in every hex digit that follows, and "b"
        // is one. The second value shows that one bad text does not spoil the rest of the save.
        store.SetString("Name", "a\xff" "b");
        store.SetInt("Cash", 3);
        // The capture starts after SetString, so the message it finds must come from the save.
        LogCapture capture;
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(capture.Contains("not valid UTF-8"));
    }
    FilePrefsStore reloaded(dir.Path());
    // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8; the single bad byte
    // becomes one such character and its neighbours stay.
    EXPECT_EQ(reloaded.GetString("Name", ""), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(reloaded.GetInt("Cash", -1), 3);
}

} // namespace
} // namespace engine
