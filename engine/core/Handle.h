#pragma once
// Generational handles: every scene object and component owns a slot in one process-wide table.
// Destroying the target bumps the slot's generation, so every handle to it reads as empty from
// that moment on. Slots are reused; generations never repeat for a slot, so a stale handle can
// never resolve to a newer object. Main thread only.

#include <cstdint>

namespace engine {

class Handled;

struct Handle {
    uint32_t index = 0; // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    [[nodiscard]] constexpr bool IsNull() const { return index == 0; }
};

class HandleTable {
  public:
    /// The live target of `h`, or nullptr when it was released or never set.
    static Handled* Resolve(Handle h);
    static Handle Allocate(Handled* target);
    /// A slot with no target yet; Bind() gives it one. Used to pre-assign handles to copies.
    static Handle Reserve();
    static void Bind(Handle h, Handled* target);
    /// Empties the slot; every handle to it reads as empty from now on.
    static void Release(Handle h);
    /// Live slots, for tests and debugging.
    static int LiveCount();
};

/// Base of everything a `Ref` can point at. Copies get a handle of their own.
class Handled {
  public:
    Handled();
    Handled(const Handled&);
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled();

    [[nodiscard]] Handle GetHandle() const { return handle_; }
    /// True from the moment Destroy is called on this (or its object), even before it is freed.
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

  protected:
    /// Marks this dead and empties its handle.
    void MarkDestroyed();

  private:
    Handle handle_;
    bool destroyed_ = false;
};

namespace detail {
/// While set, the next Handled constructed on this thread adopts this reserved handle.
void SetAdoptHandle(Handle h);
} // namespace detail

} // namespace engine
