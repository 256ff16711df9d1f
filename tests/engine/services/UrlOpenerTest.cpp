// Which addresses open, what a refusal logs, and that the desktop opener receives the address as
// one plain argument without a shell in between.

#include "engine/core/Log.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "tests/engine/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Refused {
    std::string url;
    std::string reason; // part of the warning line
};

const std::vector<Refused> kRefused = {
    {"", "empty address"},
    {"javascript:alert(1)", "only http:// and https://"},
    {"file:///etc/passwd", "only http:// and https://"},
    {"ftp://ok.example/", "only http:// and https://"},
    {"http://x; rm -rf", "character ';'"},
    {"https://a b", "whitespace"},
    {" https://ok.example/", "only http:// and https://"},
    {"https://ok.example/\nx", "control character"},
    {"https://ok.example/\tx", "control character"},
    {"https://ok.example/$(reboot)", "character '$'"},
    {"https://ok.example/`id`", "character '`'"},
    {"https://ok.example/a|b", "character '|'"},
    {"https://ok.example/\"q\"", "character '\"'"},
    {"https://ok.example/'q'", "character '''"},
    {"https://ok.example/a>b", "character '>'"},
    {"https://ok.example/caf\xc3\xa9", "non-ASCII"},
    {"https://", "no host"},
    {"https:///path", "no host"},
    {"https://:80/", "no host"},
    {"https://user@evil.example/", "user info"},
    {"https://ok.example:99999/", "bad port"},
    {"https://ok.example:8o/", "bad port"},
    {"https://ok.example:/", "empty port"},
    {"https://-bad.example/", "bad host"},
    {"https://ok.exa_mple/", "bad character in the host"},
    {"https://[::1/", "unclosed IPv6"},
    {"https://ok.example/" + std::string(2100, 'a'), "longer than 2048"},
};

const std::vector<std::string> kAccepted = {
    "https://ok.example/path?q=1", "http://localhost:8080/",   "HTTPS://Example.COM",
    "https://[::1]:8443/x#top",    "http://192.168.0.1/a*b~c",
    // No shell is involved, so '&' between query parameters is just a character.
    "https://example.com/ok?x=1&y=2",
};

TEST(UrlOpener, RefusesEveryUnsafeAddressWithOneWarningLine) {
    RecordingUrlOpener opener;
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.url.substr(0, 60));
        LogCapture log;
        EXPECT_FALSE(opener.Open(r.url));
        EXPECT_FALSE(UrlOpener::Check(r.url).accepted);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("open URL: refused"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(r.reason), std::string::npos) << lines[0].text;
        for (char c : lines[0].text)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control character in the log line";
    }
    EXPECT_TRUE(opener.Opened().empty());
}

TEST(UrlOpener, RecordingOpenerKeepsTheAcceptedAddressesAsGiven) {
    RecordingUrlOpener opener;
    LogCapture log;
    for (const std::string& url : kAccepted)
        EXPECT_TRUE(opener.Open(url)) << url;
    EXPECT_EQ(opener.Opened(), kAccepted);
    EXPECT_EQ(log.Count("refused"), 0);
}

class DesktopUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Writes its argument count and first argument next to itself.
        dir.Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n");
        std::filesystem::permissions(dir.File("opener"), std::filesystem::perms::owner_all);
    }
    test::ScratchDir dir;
};

TEST_F(DesktopUrlOpenerTest, StartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    DesktopUrlOpener opener(dir.File("opener"));
    // '*', '?', '~' and '#' would be a glob, a home directory and a comment to a shell.
    const std::string url = "https://ok.example/a*b?q=~x#frag";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(opener.WaitForOpeners(), std::vector<int>{0});
    EXPECT_EQ(test::ReadLines(dir.File("opened.txt")), (std::vector<std::string>{"1", url}));
}

TEST_F(DesktopUrlOpenerTest, OpenersReapedByALaterOpenStillReportTheirExitCodes) {
    // Exits with the number at the end of the address, so each code tells which opener it was.
    dir.Write("exiter", "#!/bin/sh\nexit \"${1##*=}\"\n");
    std::filesystem::permissions(dir.File("exiter"), std::filesystem::perms::owner_all);
    DesktopUrlOpener opener(dir.File("exiter"));
    ASSERT_TRUE(opener.Open("https://ok.example/?code=3"));
    ASSERT_TRUE(opener.Open("https://ok.example/?a=1&code=4"));
    // Let both finish, so the next Open reaps them before starting the third.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(opener.Open("https://ok.example/?code=5"));
    EXPECT_EQ(opener.WaitForOpeners(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(opener.WaitForOpeners().empty()) << "each opener is reported once";
}

TEST_F(DesktopUrlOpenerTest, ARefusedAddressStartsNothingAndAMissingOpenerIsAWarning) {
    DesktopUrlOpener opener(dir.File("opener"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.WaitForOpeners().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("opened.txt")));

    LogCapture log;
    DesktopUrlOpener missing(dir.File("no-such-opener"));
    EXPECT_FALSE(missing.Open("https://ok.example/"));
    EXPECT_EQ(log.Count("cannot start"), 1);
}

} // namespace
} // namespace engine
