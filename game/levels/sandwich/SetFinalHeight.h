#pragma once
// A height marker at the serving end: when its animation's event calls SetHeight, the marker
// stops animating and, 0.2 s later, stretches its mesh to the scene's measured distance
// (DistanceMeasure, rounded to hundredths) divided by the meter's Division.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SetFinalHeight : public engine::Component {
    MS_COMPONENT(SetFinalHeight)
  public:
    static constexpr float kResizeSeconds = 0.2f;

    /// The stretched mesh; its width stays, its height becomes `distance`.
    engine::Ref<engine::MeshRenderer> sprite;
    float distance = 0;

    /// Called by the marker's animation event.
    void SetHeight();
    /// The height for a measured distance: rounded to hundredths (halves to even), divided.
    [[nodiscard]] static float HeightFor(float measured, float division);

  private:
    engine::TimedSequence Resize();
};

} // namespace game
