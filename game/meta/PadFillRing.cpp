/*
 * Turns a fill amount into lit and unlit segment colours; the per-frame step and direct calls both
 * go through SetFillAmount, which clamps and repaints.
 */
#include "game/meta/PadFillRing.h"

#include "engine/data/Registry.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace game {

bool PadFillRing::StepRewardedFill(bool occupied) {
    // The steps count calls, not seconds: from empty, an occupied ring passes 0.95 on the 48th
    // call, while a full one drains in about 118.
    SetFillAmount(occupied ? fillAmount + kRewardedFillPerFrame : fillAmount - kRewardedDrainPerFrame);
    return occupied && fillAmount > kRewardedAskAbove;
}

void PadFillRing::SetFillAmount(float amount) {
    fillAmount = engine::Clamp01(amount);
    Apply();
}

int PadFillRing::LitSegments() const {
    // A small tolerance: 30 of 100 paid lights 30 % of the ring, not one segment fewer.
    return static_cast<int>(std::floor(engine::Clamp01(fillAmount) * static_cast<float>(segments.size()) + 1e-4f));
}

void PadFillRing::Apply() {
    const int lit = LitSegments();
    // Empty references are skipped but still count in the share.
    for (size_t i = 0; i < segments.size(); ++i)
        if (engine::MeshRenderer* m = segments[i].Get()) m->SetColor(static_cast<int>(i) < lit ? filledColor : emptyColor);
}

MS_REGISTER(PadFillRing) {
    r.MS_FIELD(segments)
        .MS_FIELD(filledColor)
        .MS_FIELD(emptyColor)
        .MS_FIELD(fillAmount)
        .MS_METHOD(SetFillAmount);
}

} // namespace game
