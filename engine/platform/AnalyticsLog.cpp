/*
 * Stamps analytics records, holds recent ones in a deque and turns them into JSON lines that a
 * background thread appends to the file. Record fills buffer_ under mutex_; the writer thread,
 * Flush and the destructor all drain it through WriteBuffered, which then writes holding only
 * fileMutex_. The queries return copies made under mutex_ and see only what memory still holds.
 */
#include "engine/platform/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {

AnalyticsLog::AnalyticsLog(AnalyticsLogConfig config) : config_(std::move(config)) {
    if (config_.path.empty()) return;
    file_ = std::fopen(config_.path.c_str(), "a");
    if (!file_) {
        Log::Errorf("analytics log: cannot open {}: {}", config_.path, std::strerror(errno));
        failureLogged_ = true;
        return;
    }
    // Started last, because the thread uses file_. With an empty path or a failed open there is no
    // thread, which is why the destructor tests joinable().
    writer_ = std::thread([this] { RunWriter(); });
}

AnalyticsLog::~AnalyticsLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    WriteBuffered();
    if (file_) std::fclose(file_);
}

void AnalyticsLog::Record(AnalyticsRecord record) {
    record.gameTime = Time::GameTime();
    record.frame = Time::FrameCount();
    // The JSON is built before the lock is taken, so the writer thread and the queries are not
    // held up by it. file_ is set only in the constructor, so it can be read here without the
    // lock.
    std::string line = file_ ? ToJsonLine(record) : std::string();
    std::lock_guard lock(mutex_);
    if (file_) {
        buffer_ += line;
        buffer_ += '\n';
    }
    ++recorded_;
    if (!config_.path.empty()) {
        // Zero must leave here: 0 >= 0 would otherwise call pop_front on an empty deque. With a
        // limit of 2 and A, B held, recording C drops A and leaves B, C.
        if (config_.keptInMemory == 0) return;
        if (records_.size() >= config_.keptInMemory) records_.pop_front();
    }
    records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsLog::Events() const {
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::size_t AnalyticsLog::RecordedCount() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

std::vector<AnalyticsRecord> AnalyticsLog::Events(AnalyticsSink sink) const {
    std::lock_guard lock(mutex_);
    std::vector<AnalyticsRecord> out;
    for (const AnalyticsRecord& r : records_)
        if (r.sink == sink) out.push_back(r);
    return out;
}

std::vector<std::string> AnalyticsLog::Names(AnalyticsSink sink) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const AnalyticsRecord& r : records_)
        if (r.sink == sink) out.push_back(r.name);
    return out;
}

bool AnalyticsLog::Contains(AnalyticsSink sink, std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const AnalyticsRecord& r : records_)
        if (r.sink == sink && r.name == name) return true;
    return false;
}

void AnalyticsLog::ClearMemory() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

bool AnalyticsLog::Flush() {
    return WriteBuffered();
}

void AnalyticsLog::RunWriter() {
    const auto interval =
        std::chrono::duration<double>(config_.flushIntervalSeconds > 0 ? config_.flushIntervalSeconds : 1.0);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, interval, [this] { return stopping_; });
        // WriteBuffered locks mutex_ itself, and a std::mutex cannot be locked twice by one
        // thread. After a stop wakes the wait, this pass still writes once before the loop ends.
        lock.unlock();
        WriteBuffered();
        lock.lock();
    }
}

bool AnalyticsLog::WriteBuffered() {
    // The file lock is taken before the buffer is swapped out, so two writers cannot reorder
    // lines; Record only ever takes the buffer lock and so never waits on the disk.
    std::lock_guard fileLock(fileMutex_);
    std::string lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(buffer_);
    }
    // Without a file, memory-only use counts as success and a failed open as failure.
    if (!file_) return config_.path.empty();
    if (lines.empty()) return true;
    const bool ok =
        std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0;
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        Log::Errorf("analytics log: cannot write {}: {}", config_.path, std::strerror(errno));
    }
    return ok;
}

std::string AnalyticsLog::ToJsonLine(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["sink"] = AnalyticsSinkName(record.sink);
    line["kind"] = record.kind;
    line["name"] = record.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : record.params) {
        nlohmann::ordered_json value;
        // Keeps the JSON type of the variant: the integer 3 is written as 3, the double 3 as 3.0.
        std::visit([&](const auto& v) { value = v; }, p.value);
        params.push_back(nlohmann::ordered_json::array({p.key, value}));
    }
    line["params"] = std::move(params);
    line["value"] = record.value ? nlohmann::ordered_json(*record.value) : nlohmann::ordered_json(nullptr);
    line["gameTime"] = record.gameTime;
    line["frame"] = record.frame;
    // Replace, not throw, on invalid UTF-8: an odd event name must not lose the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
