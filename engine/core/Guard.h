#pragma once
// GuardedCall: how the engine calls into game code (hooks, sequence steps, event bindings, timers,
// queued work, signal slots). Whatever escapes, a std::exception or anything else thrown, becomes
// one error line "<owner>.<what>: <reason>" and the frame goes on: one broken component must not
// stop the others.

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

/// Logs `error` as "<owner>.<what>: <reason>" ("<what>: <reason>" when `owner` is empty); the
/// reason of an exception that is not a std::exception is "unknown exception".
void LogGameCodeFailure(std::string_view owner, std::string_view what, const std::exception_ptr& error) noexcept;

/// The same with the component's type name as the owner.
void LogGameCodeFailure(const Component& owner, const char* what, const std::exception_ptr& error) noexcept;

/// Runs `fn()`; true when it returned, false when it threw (and the failure was logged).
template <class Fn>
bool GuardedCall(std::string_view owner, std::string_view what, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        LogGameCodeFailure(owner, what, std::current_exception());
        return false;
    }
}

/// The same for a component's hook. The names are only read when it threw: hooks run for every
/// component every frame.
template <class Fn>
bool GuardedHook(const Component& owner, const char* what, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        LogGameCodeFailure(owner, what, std::current_exception());
        return false;
    }
}

} // namespace engine
