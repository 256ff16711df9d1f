/*
 * Takes a star choice, lights the stars up to it and, after a short wait, closes the panel and
 * reports the rating. Each tap restarts the AfterStars sequence, so a choice replaced within the
 * wait is not reported. RateUsCaller is a switch that resets itself: enabling its object opens the
 * panel and turns the object off again.
 */
#include "game/economy/RateUsHandler.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseCall.h"
#include "engine/platform/PrefsStore.h"
#include "game/services/GameStore.h"

#include <cmath>
#include <string>

namespace game {

void RateUsHandler::OnEnable() {
    SetAllActive(ToHideOnEnableObjects, false);
}

void RateUsHandler::OnDisable() {
    SetAllActive(ToHideOnEnableObjects, true);
}

void RateUsHandler::FillImage(float fillAmount) {
    // Rounded up, so 0.2 * 5 = 1.0000001 in floats still reads as one star.
    rateValue = static_cast<int>(std::ceil(fillAmount * 5.0f - 1e-4f));
    // With 0.6, rateValue is 3: stars 0 to 2 go on and the rest off, so a lower second choice also
    // clears stars.
    for (size_t i = 0; i < AllStars.size(); ++i) SetActive(AllStars[i], static_cast<int>(i) < rateValue);
    // A second tap within the wait replaces the first: one report per rating.
    StopSequence("AfterStars");
    StartSequence(AfterStars(fillAmount), "AfterStars");
}

engine::TimedSequence RateUsHandler::AfterStars(float fillAmount) {
    SetActive(Hand, false);
    // Counted in real time, so stopped game time does not hold it up.
    co_await engine::WaitForRealSeconds(0.25);
    // The small margin keeps a four-star 0.8 from failing through float rounding; 0.6 stays well
    // below.
    if (fillAmount >= 0.8f - 1e-4f) {
        SetActive(ReviewObject, true);
        ads_support::SendNamedEvent("RateUs_Pannel_Opened");
    }
    GameStore().SetInt("RateUsShown", 1);
    SetActive(RatePannel, false);
    ads_support::SendNamedEvent("RateUs_Stars_" + FormatEventFloat(fillAmount * 5.0f));
}

void RateUsCaller::OnEnable() {
    engine::SceneObject* panel = RateUsPanel.Get();
    if (panel) panel->SetActive(true);
    // Switching off here lets the next Open enable the object again, which runs OnEnable anew.
    GetObject().SetActive(false);
}

void RateUsCaller::Open() {
    GetObject().SetActive(true);
}

MS_REGISTER(RateUsHandler) {
    r.MS_FIELD(Hand)
        .MS_FIELD(RatePannel)
        .MS_FIELD(ReviewObject)
        .MS_FIELD(ToHideOnEnableObjects)
        .MS_FIELD(AllStars)
        .MS_STATE(rateValue)
        .MS_METHOD(FillImage);
    r.MinLength("AllStars", 5);
}

MS_REGISTER(RateUsCaller) {
    r.MS_FIELD(RateUsPanel).MS_METHOD(Open);
}

} // namespace game
