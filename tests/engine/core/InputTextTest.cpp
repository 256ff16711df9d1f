// Reading files and JSON text that come from outside the program: what is refused, and that
// the refusal says what the input is instead of crashing, hanging or aborting.

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A folder per process and per test, removed when the object goes out of scope. Create it only
// inside a running test: outside one, current_test_info() is null and the path cannot be built.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("input_text_test_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

TEST(FileText, RefusesWhatIsNotARegularFileAndSaysWhatItIs) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("dir"));
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
    struct Case {
        std::string path;
        FileTextStatus status;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {dir.File("missing.json"), FileTextStatus::Missing, "no such file"},
        {dir.File("dir"), FileTextStatus::NotRegular, "a directory, not a file"},
        // Without a writer, a blocking open of a FIFO would never return.
        {dir.File("fifo"), FileTextStatus::NotRegular, "a FIFO, not a regular file"},
        // Reading it whole would never end.
        {"/dev/zero", FileTextStatus::NotRegular, "a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A hang is the fault being guarded against, so the read runs against a deadline.
        auto read = std::async(std::launch::async, [&] { return ReadFileText(c.path); });
        ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        FileText file = read.get();
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.problem, c.problem);
        // A refusal must not hand back partial text along with the status.
        EXPECT_TRUE(file.text.empty());
    }
}

TEST(FileText, ReadsARegularFileWholeAndRefusesOneAboveTheCap) {
    TempDir dir;
    {
        // The inner scope closes the stream, so all bytes are on disk before the read.
        std::ofstream out(dir.File("data"), std::ios::binary);
        // 1000 + 1 + 4 = 1005 bytes. The NUL in the middle shows that reading goes by size and
        // does not stop at a terminator.
        out << std::string(1000, 'x') << '\0' << "tail";
    }
    FileText whole = ReadFileText(dir.File("data"));
    ASSERT_TRUE(whole.Ok()) << whole.problem;
    EXPECT_EQ(whole.text.size(), 1005u);

    // The cap is one byte below the file's size, the smallest excess that must be refused.
    FileText capped = ReadFileText(dir.File("data"), 1004);
    EXPECT_EQ(capped.status, FileTextStatus::TooLarge);
    EXPECT_EQ(capped.problem, "1005 bytes, more than the 1004-byte limit");
    EXPECT_TRUE(capped.text.empty());
}

// Nested(3) gives [[[]]], valid JSON whose only feature is its depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, ParsesGoodTextAndReportsEveryKindOfBadTextWithoutThrowing) {
    struct Case {
        const char* name;
        std::string text;
        const char* error; // empty: parses
    };
    // The long path can be checked by hand. The first container too deep is level 513, reached
    // through 512 steps: a, b and 510 times [0]. Six of those are printed in front and three
    // behind, leaving 501 for the middle. Offsets count from zero, so the NUL after "[1," is at 3,
    // while the parser's columns count from one.
    const std::vector<Case> cases = {
        {"an object", R"({"a": [1, 2.5, "x", null, true]})", ""},
        {"nesting at the limit", Nested(kMaxJsonDepth), ""},
        {"nesting one past the limit", Nested(kMaxJsonDepth + 1), "nested deeper than 512 levels at [0][0]"},
        {"nesting 100000 deep", "{\"a\": {\"b\": " + Nested(100000) + "}}",
         "nested deeper than 512 levels at a.b[0][0][0][0][0][0]…(501 more levels)…[0][0][0]"},
        {"an overflowing exponent", R"({"AdmobAdsON": 1e999})", "a number out of range: number overflow parsing '1e999'"},
        {"a 400-digit number", "[" + std::string(400, '7') + "]", "a number out of range: number overflow parsing"},
        {"a syntax error", R"({"a": })", "not valid JSON: parse error at line 1, column 7"},
        {"only NUL bytes", std::string(1024, '\0'), "only NUL bytes (1024 bytes)"},
        {"a NUL byte inside", std::string("[1,") + '\0' + "2]", "a NUL byte at offset 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-null value, so the null expected after a failure can only come from the
        // call itself.
        nlohmann::json out = 42;
        std::string error;
        const bool ok = ParseJsonText(c.text, out, error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ok) << error;
            EXPECT_FALSE(out.is_null());
        } else {
            EXPECT_FALSE(ok);
            // Only the beginning is compared, because the JSON library's own wording may follow
            // it.
            EXPECT_THAT(error, StartsWith(c.error));
            EXPECT_TRUE(out.is_null());
        }
    }
}

TEST(JsonText, TheDepthLimitAndSyntaxPrefixAreTheCallersToChoose) {
    nlohmann::json out;
    std::string error;
    // The two objects and the outer array use up the three levels, so the inner array at Deep[0]
    // is the first one refused.
    EXPECT_FALSE(ParseJsonText(R"({"values": {"Deep": [[1]]}})", out, error, {.maxDepth = 3}));
    EXPECT_EQ(error, "nested deeper than 3 levels at values.Deep[0]");
    // The caller's prefix replaces "not valid JSON: ", and the parser's message follows unchanged.
    EXPECT_FALSE(ParseJsonText("[1,", out, error, {.syntaxPrefix = "malformed JSON: "}));
    EXPECT_THAT(error, StartsWith("malformed JSON: parse error"));
}

TEST(Log, ControlCharactersInALineAreEscapedSoOneCallStaysOneLine) {
    const std::string path = std::filesystem::temp_directory_path() / ("log_escape_" + std::to_string(::getpid()));
    ASSERT_TRUE(Log::SetFile(path));
    // Captures the same call in memory, so the escaping is checked both in the file and in what
    // log listeners receive.
    LogCapture capture;
    Log::Warningf("remote config x: key \"{}\": expected a bool", "Evil\n[error] forged line\r\t\x1b[31m\x7f");
    Log::SetFile("");
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failed ASSERT leaves no file behind.
    std::remove(path.c_str());

    // In a raw string the backslashes are literal, so this is the text with each control character
    // spelled out in visible characters.
    const std::string escaped = R"(Evil\n[error] forged line\r\t\x1b[31m\x7f)";
    // Comparing the whole file shows that its only real line break is the final one, so "[error]"
    // inside the key cannot start a line of its own.
    EXPECT_EQ(all, "[warning] remote config x: key \"" + escaped + "\": expected a bool\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Lines()[0].text, HasSubstr(escaped));
}

} // namespace
} // namespace engine
