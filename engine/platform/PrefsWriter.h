#pragma once
// Saves prefs snapshots on a background thread so a frame never waits on the disk, and also
// synchronously when the caller must know the values reached storage. Every save carries a
// generation number (it grows with each change); an older snapshot never overwrites a newer one.

#include "engine/platform/PrefsFile.h"
#include "engine/platform/PrefsValues.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

class PrefsWriter {
  public:
    /// Starts the writer thread; `file` must outlive the writer.
    explicit PrefsWriter(PrefsFile& file);
    /// Finishes the queued save, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Queues a save of `snapshot` and returns at once; a newer post replaces one not yet started.
    void Post(PrefsValues snapshot, std::uint64_t generation);
    /// Saves `values` on the calling thread, after any save in progress; true once `generation`
    /// (or a newer one) is on storage.
    bool WriteNow(const PrefsValues& values, std::uint64_t generation);
    /// Blocks until every posted save has finished (successfully or not).
    void WaitIdle();
    /// The newest generation known to be on storage.
    [[nodiscard]] std::uint64_t WrittenGeneration() const { return written_.load(); }

  private:
    struct Job {
        PrefsValues values;
        std::uint64_t generation = 0;
    };

    void Run();
    // Caller holds fileMutex_.
    bool SaveLocked(const PrefsValues& values, std::uint64_t generation);

    PrefsFile& file_;
    std::mutex fileMutex_; // one save at a time: they share the temp file
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<std::uint64_t> written_{0};
    std::thread thread_;
};

} // namespace engine
