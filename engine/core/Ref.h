#pragma once
// Ref<T>: the weak handle through which components remember other objects and components.
// A Ref to something destroyed (or never set) is empty; `Get()` then returns nullptr and `->`
// throws MissingReference, which the engine's guard around every hook logs as one line.
//
// Inside Instantiate, copying a Ref that points into the copied tree yields a Ref to the copy
// (see Instantiate.h); ordinary copies and assignments keep the target.

#include "engine/core/Handle.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
/// During Instantiate: the handle of the copy of `h` when `h` is inside the copied tree.
Handle RemapForCopy(Handle h);
[[noreturn]] void ThrowMissing(const char* typeName);
} // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->GetHandle() : Handle{}) {}
    Ref(T& target) : handle_(target.GetHandle()) {}
    Ref(const Ref& other) : handle_(detail::RemapForCopy(other.handle_)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : handle_(detail::RemapForCopy(other.GetHandle())) {}
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* target) {
        handle_ = target ? target->GetHandle() : Handle{};
        return *this;
    }

    /// The target, or nullptr when it is gone.
    [[nodiscard]] T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    void Reset() { handle_ = {}; }

    [[nodiscard]] Handle GetHandle() const { return handle_; }
    /// True when both name the same target slot (even if it is gone).
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T& Deref() const {
        T* p = Get();
        if (!p) detail::ThrowMissing(typeid(T).name());
        return *p;
    }
    Handle handle_;
};

} // namespace engine
