#pragma once
// Where every analytics stand-in sends what the game reports: the latest records kept in memory,
// in order, for tests and the scenario runner, and every record appended as a JSON line to a file
// in the data directory (the file, not memory, is the full history of a long run). One line
// per record: {"sink", "kind", "name", "params": [[key, value], …], "value", "gameTime",
// "frame"}. Lines are buffered and written by a thread of the log at least once a second, and on
// Flush (the app flushes on pause and quit), so a frame never waits on the disk.

#include "engine/platform/AnalyticsRecord.h"

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct AnalyticsLogConfig {
    /// The JSON-lines file, appended to; empty: memory only.
    std::string path;
    double flushIntervalSeconds = 1.0;
    /// With a file: how many of the latest records stay in memory (older ones are only in the
    /// file), enough for any scenario and bounded over thousands of levels. Without a file,
    /// memory is the only record and keeps everything.
    std::size_t keptInMemory = 4096;
};

class AnalyticsLog {
  public:
    /// The file name inside the data directory.
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsLog(AnalyticsLogConfig config = {});
    /// Writes what is buffered and stops the writer thread.
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    /// Keeps `record`, stamped with the current game time and frame. Main thread.
    void Record(AnalyticsRecord record);

    /// The records kept in memory (the latest `keptInMemory`), oldest first.
    [[nodiscard]] std::vector<AnalyticsRecord> Events() const;
    /// The records of one sink, oldest first.
    [[nodiscard]] std::vector<AnalyticsRecord> Events(AnalyticsSink sink) const;
    /// The names of one sink's records, oldest first.
    [[nodiscard]] std::vector<std::string> Names(AnalyticsSink sink) const;
    [[nodiscard]] bool Contains(AnalyticsSink sink, std::string_view name) const;
    /// How many records were recorded in all, those no longer in memory included.
    [[nodiscard]] std::size_t RecordedCount() const;
    /// Forgets the records in memory (the file keeps its lines).
    void ClearMemory();

    /// Writes the buffered lines now; false when the file cannot be written (logged once).
    bool Flush();
    [[nodiscard]] const std::string& Path() const { return config_.path; }

    /// The record as one line of the file, without the newline.
    [[nodiscard]] static std::string ToJsonLine(const AnalyticsRecord& record);

  private:
    void RunWriter();
    bool WriteBuffered();

    AnalyticsLogConfig config_;
    mutable std::mutex mutex_; // records_, buffer_, the writer's flags
    std::deque<AnalyticsRecord> records_;
    std::size_t recorded_ = 0;
    std::string buffer_;
    bool stopping_ = false;
    std::condition_variable wake_;

    std::mutex fileMutex_; // one writer at a time, so lines keep their order
    std::FILE* file_ = nullptr;
    bool failureLogged_ = false;
    std::thread writer_;
};

} // namespace engine
