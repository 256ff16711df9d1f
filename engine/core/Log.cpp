/*
 * Filters log lines by level and fans them out to stderr, a file and registered callbacks.
 * Log::Write escapes the text, prints it while holding the mutex of the single LogState, then
 * calls copies of the sinks with that mutex released. The setters change the same state under the
 * same mutex. LogCapture registers itself as a sink and keeps the lines it receives under a mutex
 * of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Debug;
    bool toStderr = true;
    std::FILE* file = nullptr;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so a static initialiser in another source file can already log.
LogState& State() {
    static LogState s;
    return s;
}

// Takes unsigned char because plain char may be signed, and UTF-8 bytes from 0x80 up would then
// compare as below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Lines often carry text from files, flags and remote values; a newline or escape sequence in
// that text must not forge a line of its own or drive the terminal.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsControl(c)) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High digit first: 0x1b gives '1', then 'b'.
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view raw) {
    std::string escaped;
    std::string_view text = raw;
    if (std::any_of(raw.begin(), raw.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
        escaped = Escaped(raw);
        text = escaped;
    }
    LogState& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the declaration order of LogLevel: a minimum of Warning drops Debug and Info,
        // for the sinks too.
        if (level < s.minimum) return;
        if (s.toStderr)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
            std::fflush(s.file);
        }
        // Copied so that the sinks run unlocked: the mutex is not recursive, and a sink calling
        // back into Log would deadlock.
        sinks = s.sinks;
    }
    LogLine line{level, std::string(text)};
    for (auto& [id, sink] : sinks)
        sink(line);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    // The old file is closed before the new one is tried, so when fopen fails no file is in use.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids start at 1 and are not reused after RemoveSink.
    int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences within a line; an empty text matches every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const LogLine& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace engine
