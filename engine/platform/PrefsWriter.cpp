#include "engine/platform/PrefsWriter.h"

namespace engine {

PrefsWriter::PrefsWriter(PrefsFile& file) : file_(file), thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PrefsWriter::Post(PrefsValues snapshot, std::uint64_t generation) {
    {
        std::lock_guard lock(queueMutex_);
        if (pending_ && pending_->generation > generation) return;
        pending_ = Job{std::move(snapshot), generation};
    }
    wake_.notify_one();
}

bool PrefsWriter::WriteNow(const PrefsValues& values, std::uint64_t generation) {
    {
        // The caller's values are at least as new as anything queued, so the queued save is moot.
        std::lock_guard lock(queueMutex_);
        if (pending_ && pending_->generation <= generation) pending_.reset();
    }
    idle_.notify_all();
    std::lock_guard fileLock(fileMutex_);
    return SaveLocked(values, generation);
}

void PrefsWriter::WaitIdle() {
    std::unique_lock lock(queueMutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

bool PrefsWriter::SaveLocked(const PrefsValues& values, std::uint64_t generation) {
    if (generation <= written_.load()) return true;
    if (!file_.Save(values)) return false;
    written_.store(generation);
    return true;
}

void PrefsWriter::Run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_; });
        if (!pending_) return; // stopping with nothing left to save
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        {
            // A failed save is logged by the file; the store retries at its next trigger.
            std::lock_guard fileLock(fileMutex_);
            SaveLocked(job.values, job.generation);
        }
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace engine
