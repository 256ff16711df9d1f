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

    // A rewarded pad's ring (the house's rooms and rides alike) fills while something stands on
    // it and drains otherwise; nearly full and still occupied, the pad asks for its ad.
    static constexpr float kRewardedFillPerFrame = 0.02f;
    static constexpr float kRewardedDrainPerFrame = 0.0085f;
    static constexpr float kRewardedAskAbove = 0.95f;
    /// One frame of that: true when the pad should ask now (it still checks it asked once).
    bool StepRewardedFill(bool occupied);

    void Start() override { Apply(); }

  private:
    void Apply();
};

} // namespace game
