#pragma once
// SteerInputAdapter: the part both steering input adapters share. Each frame the adapter reads
// the touches its own way (ReadTouches), then hands the finger's horizontal movement since the
// previous frame, as a fraction of the screen width times m_InputSensitivity, to the
// SteerController; without a steering finger it cancels the controller's input. Nothing happens
// while the scene has no SteerController.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SteerInputAdapter : public engine::Component {
  public:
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
};

} // namespace game
