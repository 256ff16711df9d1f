/*
 * Trigger events only flip a flag; Update hands that flag to the ring each frame and turns the
 * ring's answer into a single ad request.
 */
#include "game/meta/Rewarded3DButton.h"

#include "engine/data/Registry.h"
#include "game/meta/PadFillRing.h"
#include "game/services/Data_GF.h"

namespace game {

void Rewarded3DButton::ResetBtn() {
    // A pad with no ring set still gets its flags cleared.
    if (PadFillRing* ring = fillImage.Get()) ring->SetFillAmount(0);
    _startFilling = false;
    _rewardOnce = false;
}

void Rewarded3DButton::OnEnable() {
    ResetBtn();
}

void Rewarded3DButton::Update() {
    PadFillRing* ring = fillImage.Get();
    if (!ring) return;
    if (ring->StepRewardedFill(_startFilling) && !_rewardOnce) {
        // Set before the request; otherwise a ring that stayed full would ask again every frame.
        _rewardOnce = true;
        Data_GF::RequestRewardedAd(RewardAdType);
    }
}

void Rewarded3DButton::OnTriggerEnter(engine::Collider& /*other*/) {
    // Trigger events reach disabled components too; a hidden pad offers nothing.
    if (!IsActiveAndEnabled()) return;
    _startFilling = true;
}

void Rewarded3DButton::OnTriggerExit(engine::Collider& /*other*/) {
    _startFilling = false;
}

MS_REGISTER(Rewarded3DButton) {
    r.MS_FIELD(RewardAdType)
        .MS_FIELD(fillImage)
        .MS_STATE(_startFilling)
        .MS_STATE(_rewardOnce)
        .MS_METHOD(ResetBtn);
}

} // namespace game
