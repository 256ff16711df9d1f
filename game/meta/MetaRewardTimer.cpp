/*
 * Runs the timer of a vehicle ride and ends the ride when its time is up. Starting a ride stores
 * the vehicle type and length and resets the bar; Update then advances it until the controller is
 * told to walk again and the vehicle's pad is shown.
 */
#include "game/meta/MetaRewardTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/Image.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/meta/MetaRewardedController.h"

namespace game {

void MetaRewardTimer::StartAwardTimer(int VehicleType, float awardTime) {
    if (MetaRewardedController* c = MetaRewardedController::Instance()) SetActive(c->ActiveAwardPanel, true);
    // This overwrites the previous type, so GiveReward brings the old vehicle's pad back before it
    // starts a new ride.
    currentAwardVehicleType = VehicleType;
    timeToLerp = awardTime;
    TriggerLerp();
}

void MetaRewardTimer::TriggerLerp() {
    initialFill = initFill;
    if (engine::Image* img = FillerImg.Get()) img->SetFillAmount(initFill);
    t = 0;
    AllowLerp = true;
}

void MetaRewardTimer::ActivateLastRewardActiveBtn() {
    MetaRewardedController* c = MetaRewardedController::Instance();
    if (!c) return;
    if (MetaVehicle* v = c->VehicleOf(currentAwardVehicleType)) SetActive(v->RewardedAdBtn, true);
}

void MetaRewardTimer::Update() {
    if (!AllowLerp) return;
    // A ride of no length ends at once instead of dividing by zero.
    t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
    // With a 10 second ride, a 0.02 second frame adds 0.002 to t; the clamp keeps the last frame's
    // overshoot from carrying the bar past targetFill.
    if (engine::Image* img = FillerImg.Get()) img->SetFillAmount(engine::Lerp(initialFill, targetFill, engine::Clamp01(t)));
    if (t < 1) return;
    AllowLerp = false;
    if (engine::Image* img = FillerImg.Get()) img->SetFillAmount(0);
    t = 0;
    MetaRewardedController* c = MetaRewardedController::Instance();
    if (c) {
        c->DefaultWalk();
        SetActive(c->ActiveAwardPanel, false);
    }
    ActivateLastRewardActiveBtn();
}

MS_REGISTER(MetaRewardTimer) {
    r.MS_FIELD(FillerImg)
        .MS_FIELD(initFill)
        .MS_FIELD(targetFill)
        .MS_STATE(timeToLerp)
        .MS_STATE(t)
        .MS_STATE(AllowLerp)
        .MS_STATE(initialFill)
        .MS_STATE(currentAwardVehicleType)
        .MS_METHOD(TriggerLerp)
        .MS_METHOD(ActivateLastRewardActiveBtn);
}

} // namespace game
