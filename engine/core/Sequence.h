#pragma once
// Sequences as C++20 coroutines.
//
//   TimedSequence Blink() {
//       co_await WaitForSeconds(0.5f);      // game time (stopped by time scale 0)
//       co_await WaitForRealSeconds(1.0f);  // real time
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await WaitUntil([this] { return ready; });
//   }
//   StartSequence(Blink(), "Blink");
//
// A TimedSequence belongs to the component that starts it and stops when that component's
// object is deactivated or the component is destroyed. A DelaySequence waits wall-clock
// milliseconds (`co_await Delay(500)`), ignores the time scale and the deactivation of its
// starter, and ends once its starter's scene has unloaded (or its starter is destroyed), so a
// level's ending never acts on the next scene. Every sequence runs synchronously from its start
// up to its first wait. Steps reach other objects only through Refs.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    FixedStep,
    EndOfFrame,
    Until,
    WallMs
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;
    std::function<bool()> predicate;
};

namespace detail {
struct SequencePromiseBase {
    WaitRequest wait;
    std::exception_ptr error;
    bool delay = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// A coroutine owned by a component. Move-only; hand it to Component::StartSequence.
class TimedSequence {
  public:
    struct promise_type : detail::SequencePromiseBase {
        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : h_(h) {}
    TimedSequence(TimedSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedSequence& operator=(TimedSequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    ~TimedSequence() {
        if (h_) h_.destroy();
    }
    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

/// A coroutine of wall-clock delays, not owned by a component. See Component::StartDelaySequence.
class DelaySequence {
  public:
    struct promise_type : detail::SequencePromiseBase {
        promise_type() { delay = true; }
        DelaySequence get_return_object() {
            return DelaySequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    DelaySequence() = default;
    explicit DelaySequence(Handle h) : h_(h) {}
    DelaySequence(DelaySequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    DelaySequence(const DelaySequence&) = delete;
    DelaySequence& operator=(DelaySequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~DelaySequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// [SECTION] Waits
inline detail::WaitAwaiter WaitForSeconds(double s) {
    return {{WaitKind::GameSeconds, s, {}}};
}
inline detail::WaitAwaiter WaitForRealSeconds(double s) {
    return {{WaitKind::RealSeconds, s, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline detail::WaitAwaiter NextFixedStep() {
    return {{WaitKind::FixedStep, 0, {}}};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
/// Resumes on the first frame (sequence phase) at which `predicate` holds; polled once per frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}
/// Wall-clock milliseconds (delay sequences).
inline detail::WaitAwaiter Delay(int ms) {
    return {{WaitKind::WallMs, double(ms), {}}};
}

} // namespace engine
