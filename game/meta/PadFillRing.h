#pragma once
// PadFillRing: a build pad's progress ring on the floor, a circle of segments of which the first
// `fillAmount` share are lit. The pads set the amount; the ring only shows it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

class PadFillRing : public engine::Component {
    MS_COMPONENT(PadFillRing)
  public:
    /// The ring's segments in fill order.
    std::vector<engine::Ref<engine::MeshRenderer>> segments;
    engine::Color filledColor = engine::Color::FromHex(0x3BCE5C);
    engine::Color emptyColor = engine::Color::FromHex(0xFFFFFF);
    /// 0 .. 1; clamped when set.
    float fillAmount = 0;

    void SetFillAmount(float amount);
    [[nodiscard]] float FillAmount() const { return fillAmount; }
    /// The number of segments lit for the current amount.
    [[nodiscard]] int LitSegments() const;

    void Start() override { Apply(); }

  private:
    void Apply();
};

} // namespace game
