#pragma once
// Component: a behaviour attached to a SceneObject. The engine calls its hooks at fixed points of
// its life (see Lifecycle.cpp for the order, written down once):
//
//   Awake         once, when its object is first active in the hierarchy (also inside
//                 AddComponent and Instantiate on an active object), even if disabled
//   OnEnable      each time it becomes enabled while its object is active in the hierarchy
//   Start         once, at the start of the update phase of the frame after it was enabled
//                 (before its first Update); waits while it is disabled or inactive
//   FixedUpdate   every physics step; Update every frame; LateUpdate after all Updates
//   OnGUI         every overlay pass
//   OnTrigger*/OnCollision*   physics events; these reach disabled components too
//   OnDisable     when disabled, deactivated (own object or an ancestor) or destroyed
//   OnDestroy     once, when destroyed (after OnDisable)
//   OnApplicationPause(paused)   the application goes to / comes back from the background
//   OnAnimatorIK  during the animator's IK pass
//
// Every call into a component is guarded: an escaping exception becomes one error line naming
// the component type and the hook, and play goes on.

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class SceneObject;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
class TimedSequence;
class DelaySequence;

/// Bits naming the per-frame hooks a component type overrides, so the frame loop calls only those.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kHookAll = 0xFFFFFFFFu,
};

using SequenceId = uint64_t;

class Component : public Handled {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    // [SECTION] Hooks (empty by default)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnAnimatorIK(int /*layer*/) {}

    // [SECTION] Identity
    /// The type's simple name ("SteerController"), used in log lines and by the registry.
    [[nodiscard]] virtual const char* TypeName() const;
    /// A copy of this component with the same field values (see MS_COMPONENT).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const;
    [[nodiscard]] virtual uint32_t HookMask() const { return kHookAll; }

    // [SECTION] Object and state
    [[nodiscard]] SceneObject& GetObject() const { return *object_; }
    [[nodiscard]] SceneObject* GetObjectPtr() const { return object_; }
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    /// Enables or disables this component alone (OnEnable / OnDisable as needed).
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy: its hooks run.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // [SECTION] Timed sequences owned by this component (they stop when its object is
    // deactivated or it is destroyed; disabling the component alone does not stop them).
    /// Runs `sequence` at once up to its first wait. Refused with a log line when the object is
    /// inactive. Returns 0 when the sequence ended within the call or was refused.
    SequenceId StartSequence(TimedSequence sequence, const std::string& name = {});
    void StopSequence(SequenceId id);
    /// Stops every running sequence started under `name`.
    void StopSequence(const std::string& name);
    void StopAllSequences();
    [[nodiscard]] bool IsSequenceRunning(const std::string& name) const;

    /// Starts a delay sequence with this component as its starter: it ends once this component's
    /// scene has unloaded, or when this component is destroyed.
    void StartDelaySequence(DelaySequence sequence);

    /// Calls `fn` once after `seconds` of game time (never within the current frame). Keeps
    /// waiting while the object is inactive; ends with this component.
    void CallAfter(const std::string& name, float seconds, std::function<void()> fn);
    void CancelCallAfter(const std::string& name);
    [[nodiscard]] bool IsCallPending(const std::string& name) const;

  private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class ObjectCopier;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    // Lifecycle state, owned by Lifecycle.cpp.
    bool awoken_ = false;
    bool enabledState_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool inFrameLists_ = false;
    bool inComponentLists_ = false;
    int sequenceCount_ = 0;
    friend class Scheduler;
};

/// Declares a component type's identity, copy and per-frame hooks. Put it in the class body.
#define MS_COMPONENT(Type)                                                                                   \
  public:                                                                                                    \
    const char* TypeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
    std::unique_ptr<::engine::Component> Clone() const override {                                            \
        return std::make_unique<Type>(*this);                                                                \
    }                                                                                                        \
    uint32_t HookMask() const override {                                                                     \
        return ::engine::detail::HookMaskFrom<decltype(&Type::Update), decltype(&Type::FixedUpdate),         \
                                              decltype(&Type::LateUpdate), decltype(&Type::OnGUI)>();        \
    }                                                                                                        \
                                                                                                             \
  public:

namespace detail {
// A hook counts as overridden when some class below Component declares it: an inherited one
// keeps the type `void (Component::*)()`. Evaluated inside the class, so private hooks work too.
template <class U, class F, class L, class G>
constexpr uint32_t HookMaskFrom() {
    using Base = void (Component::*)();
    uint32_t m = 0;
    if constexpr (!std::is_same_v<U, Base>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<F, Base>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<L, Base>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<G, Base>) m |= kHookOnGUI;
    return m;
}

std::string Demangle(const char* mangled);
} // namespace detail

} // namespace engine
