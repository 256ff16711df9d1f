#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame.
// SDK and service callbacks post here rather than touching game state.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    /// Thread-safe.
    void Post(std::function<void()> work);
    /// Runs everything posted before the call, in order; work posted meanwhile waits a frame.
    void Drain();
    [[nodiscard]] size_t PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
