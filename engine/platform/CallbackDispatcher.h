#pragma once
// Delivers the callbacks of a device or SDK stand-in after a delay, in one of three ways:
//   WorkerThread   a small thread of the dispatcher sleeps the delay and runs the callback
//                  itself, as real SDKs do; the callback must only post to the main-thread
//                  queue or set atomic flags.
//   MainThread     the same thread sleeps the delay, then posts the callback to the runtime's
//                  main-thread queue; it runs at the start of a later frame.
//   Deterministic  no thread: callbacks are due on the runtime's wall clock, and at the end of
//                  every frame the due ones are posted to the main-thread queue, so a headless
//                  run delivers the same callbacks in the same frames every time.
// In every mode callbacks run in due order, equal due times in the order they were scheduled.
//
// The dispatcher stops when its runtime shuts down (a quit listener) or when it is destroyed:
// pending callbacks are dropped, callbacks already posted but not yet run are skipped, and the
// worker thread is joined, so nothing is posted into a runtime that is going away.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Runtime;

enum class CallbackDelivery { WorkerThread, MainThread, Deterministic };

/// "worker-thread", "main-thread" or "deterministic".
[[nodiscard]] const char* CallbackDeliveryName(CallbackDelivery delivery);

/// Deterministic stays; the two threaded modes become MainThread. For services whose results the
/// game must receive on the main thread.
[[nodiscard]] CallbackDelivery MainThreadDelivery(CallbackDelivery delivery);

class CallbackDispatcher {
  public:
    using TaskId = std::uint64_t;

    /// A dispatcher that posts to `runtime`'s main-thread queue; created on the main thread. In
    /// Deterministic mode it is advanced by `runtime`'s frames. `name` appears in log lines.
    static std::shared_ptr<CallbackDispatcher> Create(Runtime& runtime, CallbackDelivery delivery,
                                                      std::string name);
    ~CallbackDispatcher();
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

    /// Runs `fn` about `delaySeconds` from now (negative counts as 0). Thread-safe in the
    /// threaded modes; main thread only in Deterministic mode. Returns 0 once stopped.
    TaskId Schedule(double delaySeconds, std::function<void()> fn);
    /// Stops a callback that has not started; true when it will not run.
    bool Cancel(TaskId id);
    /// The clock delays are measured on, in seconds: the runtime's wall clock in Deterministic
    /// mode (main thread only), else a steady clock.
    [[nodiscard]] double NowSeconds() const;
    [[nodiscard]] CallbackDelivery Delivery() const;
    [[nodiscard]] const std::string& Name() const;
    /// Callbacks scheduled or posted that have not run yet.
    [[nodiscard]] size_t PendingCount() const;
    /// Blocks until nothing is waiting on the worker thread and no callback runs there (tests;
    /// posted callbacks still wait for the next Drain). Returns at once in Deterministic mode.
    void WaitUntilIdle() const;
    /// Drops everything pending and joins the worker thread; later Schedule calls do nothing.
    void Stop();
    [[nodiscard]] bool IsStopped() const;
    /// Posts the callbacks due at `nowMs` on the wall clock to the main-thread queue, in order.
    /// The runtime calls it at the end of every frame in Deterministic mode.
    void Pump(double nowMs);

  private:
    struct State;
    explicit CallbackDispatcher(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

} // namespace engine
