#pragma once
// SteerInputAdapter: the part every steering input adapter shares. Each frame the adapter reads
// the touches its own way (ReadTouches), then hands the finger's horizontal movement since the
// previous frame, as a fraction of the screen width times m_InputSensitivity, to its receiver;
// without a steering finger it cancels the receiver's input. The receiver is the scene's
// SteerController; an adapter of a level with its own player controller names another one.
// Nothing happens while the scene has no receiver.

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/TrackedTouches.h"

#include <vector>

namespace game {

class SteerInputAdapter : public engine::Component {
  public:
    SteerInputAdapter() = default;
    /// A copy holds no tracked-touch enable of its own until it is enabled.
    SteerInputAdapter(const SteerInputAdapter& other);
    SteerInputAdapter& operator=(const SteerInputAdapter&) = delete;

    float m_InputSensitivity = 1.5f;
    bool m_HasInput = false;
    /// The finger's screen position this frame, in touch pixels (z = 0).
    engine::Vec3 m_InputPosition;
    /// The finger's screen position at the previous frame.
    engine::Vec3 m_PreviousInputPosition;

    void Update() override;

  protected:
    /// Updates m_HasInput, m_InputPosition (and m_PreviousInputPosition when a finger lands).
    virtual void ReadTouches() = 0;

    // [SECTION] The receiver (default: the scene's SteerController)
    [[nodiscard]] virtual bool HasReceiver() const;
    virtual void Steer(float normalizedDeltaPosition);
    virtual void CancelSteer();

    // [SECTION] The two ways of reading a finger
    /// Tracked touches: steers only while exactly one finger is down; the first such frame
    /// measures from where the finger is, no finger or a second one stops steering.
    void ReadSingleTrackedTouch();
    /// Classic touches: follows touch 0; began starts, moved updates, ended or cancelled stops.
    void ReadFirstClassicTouch();
    /// Switches the platform's tracked-touch support on or off for this adapter, once each way.
    void HoldTrackedTouches(bool on);

  private:
    bool holdsTrackedTouches_ = false;
    std::vector<engine::TrackedTouch> touches_; // refilled every frame, kept to spare the heap
};

/// An adapter kind a scene keeps one of: the first to wake is s_Instance, a later one removes its
/// own object. `Base` is SteerInputAdapter or a variant of it with another receiver.
template <class T, class Base = SteerInputAdapter>
class OneAdapterPerScene : public Base {
  public:
    static inline engine::Ref<T> s_Instance;
    [[nodiscard]] static T* Instance() { return s_Instance.Get(); }

    void Awake() override {
        T* current = s_Instance.Get();
        if (current && &current->GetObject() != &this->GetObject()) {
            engine::Destroy(&this->GetObject());
            return;
        }
        s_Instance = static_cast<T*>(this);
    }
};

} // namespace game
