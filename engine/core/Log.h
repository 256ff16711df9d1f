#pragma once
// Plain log lines with a level, to stderr and to a file in the data directory. Thread-safe:
// advertisement and remote-configuration callbacks log from worker threads.
//
// Tests install a capture sink (see LogCapture) so that an unexpected error line fails the test.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    /// One call is one line everywhere: control characters in `text` reach stderr, the file and
    /// the sinks escaped ("\\n", "\\x1b").
    static void Write(LogLevel level, std::string_view text);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Debugf(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }

    /// Lines below this level are dropped everywhere (default: Debug, i.e. nothing dropped).
    static void SetMinimumLevel(LogLevel level);
    /// Whether lines go to stderr (on by default; the test main turns it off for passing tests).
    static void SetStderr(bool on);
    /// Also append every line to this file (empty path: no file). Opened in append mode.
    static bool SetFile(const std::string& path);

    /// Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Collects every line written while it lives. Used by tests and the scenario runner.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    /// True when some line contains `text` (any level).
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear();

  private:
    int sinkId_ = 0;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace engine
