/*
 * Fails a test that logs error lines it did not declare, and one whose required error line never
 * came. A log sink sorts each line into shared state under one mutex. A gtest listener clears that
 * state as a test starts and checks it as the test ends, so declarations belong inside the test or
 * its fixture.
 */
#include "tests/support/TestLog.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace engine::test {

namespace {
struct Expectation {
    std::string text;
    bool required = true;
    bool seen = false;
};

struct State {
    std::mutex mutex;
    std::vector<Expectation> expected;
    std::vector<std::string> unexpected;
    std::vector<std::string> allLines;
};

State& S() {
    static State s;
    return s;
}

class ErrorLineListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard lock(S().mutex);
        S().expected.clear();
        S().unexpected.clear();
        S().allLines.clear();
    }

    void OnTestEnd(const ::testing::TestInfo&) override;
};

int g_sink = 0;
} // namespace

void VerifyErrorLines();
void ErrorLineListener::OnTestEnd(const ::testing::TestInfo&) {
    VerifyErrorLines();
}

void ExpectErrorLine(const std::string& text) {
    std::lock_guard lock(S().mutex);
    S().expected.push_back({text, true, false});
}

void AllowErrorLine(const std::string& text) {
    std::lock_guard lock(S().mutex);
    S().expected.push_back({text, false, false});
}

// gtest owns the listener and runs end events in reverse order, so failures added there precede
// the default printer's result.
void InstallErrorLineCheck() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLineListener);
    g_sink = Log::AddSink([](const LogLine& line) {
        std::lock_guard lock(S().mutex);
        S().allLines.push_back(std::string("[") + LogLevelName(line.level) + "] " + line.text);
        if (line.level != LogLevel::Error) return;
        // The first match takes the line: with "load" then "load failed" declared, "load failed:
        // x" marks only "load" as seen.
        for (Expectation& e : S().expected) {
            if (line.text.find(e.text) != std::string::npos) {
                e.seen = true;
                return;
            }
        }
        S().unexpected.push_back(line.text);
    });
}

// Failures raised here are attributed to the test that just ended.
void VerifyErrorLines() {
    std::vector<std::string> unexpected, missing, lines;
    {
        // Copy under the lock and report after releasing it, since the sink takes this
        // non-recursive mutex if reporting logs.
        std::lock_guard lock(S().mutex);
        unexpected = S().unexpected;
        for (const Expectation& e : S().expected)
            if (e.required && !e.seen) missing.push_back(e.text);
        lines = S().allLines;
        S().unexpected.clear();
    }
    for (const std::string& u : unexpected)
        ADD_FAILURE() << "unexpected error line: " << u;
    for (const std::string& m : missing)
        ADD_FAILURE() << "expected an error line containing: " << m;
    // Ordinary assertion failures also print the kept log.
    if (::testing::Test::HasFailure()) {
        for (const std::string& l : lines)
            std::fprintf(stderr, "  log: %s\n", l.c_str());
    }
}

} // namespace engine::test
