/*
 * Hands callbacks from any thread to the caller of Drain through one mutex-guarded vector.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Guard.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the lock go before the work runs, so a callback may itself call Post.
        work.swap(pending_);
    }
    for (auto& w : work)
        GuardedCall({}, "main-thread work", w);
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace engine
