/*
 * Calls DefaultDataDir under several XDG_DATA_HOME settings and checks both the returned path and
 * that the folder exists afterwards. Each case gets its own test directory. ScopedEnv points
 * XDG_DATA_HOME and HOME at that case's values and puts the previous ones back when the loop pass
 * ends, so no case sees the environment of another.
 */
#include "engine/platform/DataDir.h"
#include "tests/engine/platform/PrefsTestDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may go stale once
        // setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg; // "$T" stands for the test directory
        std::string expected;           // relative to the test directory
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", "$T/xdg", "xdg/milestones"},
        {"XDG_DATA_HOME unset", std::nullopt, "home/.local/share/milestones"},
        {"XDG_DATA_HOME empty", "", "home/.local/share/milestones"},
        {"XDG_DATA_HOME relative is ignored", "some/relative/dir", "home/.local/share/milestones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrefsTestDir dir;
        std::optional<std::string> xdg = c.xdg;
        // "$T/xdg" loses its first two characters and becomes the test directory plus "/xdg";
        // unset, empty and relative values pass through unchanged.
        if (xdg && xdg->rfind("$T", 0) == 0) xdg = dir.Path() + xdg->substr(2);
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
        ScopedEnv homeEnv("HOME", dir.File("home"));

        std::string result = DefaultDataDir();
        EXPECT_EQ(std::filesystem::path(result), std::filesystem::path(dir.File(c.expected)));
        EXPECT_TRUE(std::filesystem::is_directory(result));
        EXPECT_FALSE(std::filesystem::exists("some/relative/dir"));
    }
}

} // namespace
} // namespace engine
