#pragma once
// Carrying a callback from a service's thread back to the main thread, and to its owner only while
// the owner lives: an SDK answer may arrive after the component that asked for it is destroyed.
//
//   MainThreadPost<AdsManager> post(*this);                      // on the main thread
//   sdk->Load(id, [post](Result r) {                             // any thread
//       post.Post([r](AdsManager& m) { m.OnLoaded(r); });        // runs on the main thread
//   });
//
// Copies share immutable state, so the service's thread copies a shared pointer and nothing else
// (a Ref is copied only on the main thread).

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

/// What a call made on the main thread itself does: wait for the queue like any other, or run at once.
enum class OnMainThread { Queue, RunNow };

/// Runs work on the main thread of the runtime current when it was made. Made on the main thread.
class MainThreadHop {
  public:
    explicit MainThreadHop(OnMainThread whenOnMain = OnMainThread::Queue)
        : runtime_(Runtime::CurrentOrNull()), mainThread_(std::this_thread::get_id()), whenOnMain_(whenOnMain) {}

    /// From any thread. Without a runtime, work from another thread has nowhere to go and is dropped.
    void Run(std::function<void()> work) const {
        if (!work) return;
        if (whenOnMain_ == OnMainThread::RunNow && std::this_thread::get_id() == mainThread_) {
            work();
            return;
        }
        if (runtime_) runtime_->MainThread().Post(std::move(work));
    }

  private:
    Runtime* runtime_;
    std::thread::id mainThread_;
    OnMainThread whenOnMain_;
};

/// A MainThreadHop for one owner: work reaches the owner only if it still lives when it runs.
template <class C>
class MainThreadPost {
  public:
    explicit MainThreadPost(C& owner, OnMainThread whenOnMain = OnMainThread::Queue)
        : state_(std::make_shared<const State>(State{MainThreadHop(whenOnMain), Ref<C>(owner)})) {}

    /// From any thread: `work(owner)` on the main thread; `ifGone()` there instead when the owner
    /// has been destroyed meanwhile (to release what the answer carries, say).
    void Post(std::function<void(C&)> work, std::function<void()> ifGone = {}) const {
        state_->hop.Run([state = state_, work = std::move(work), ifGone = std::move(ifGone)] {
            if (C* owner = state->owner.Get())
                work(*owner);
            else if (ifGone)
                ifGone();
        });
    }

    /// A callback for a service: calling it with `args` from any thread runs `fn(owner, args...)`
    /// on the main thread while the owner lives.
    template <class... A>
    [[nodiscard]] std::function<void(A...)> Bind(std::type_identity_t<std::function<void(C&, A...)>> fn) const {
        auto shared = std::make_shared<const std::function<void(C&, A...)>>(std::move(fn));
        return [post = *this, shared](A... args) {
            post.Post([shared, args...](C& owner) { (*shared)(owner, args...); });
        };
    }

  private:
    struct State {
        MainThreadHop hop;
        Ref<C> owner;
    };
    std::shared_ptr<const State> state_;
};

} // namespace engine
