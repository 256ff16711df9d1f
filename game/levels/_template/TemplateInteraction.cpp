/*
 * Runs a minimal level: Start gives the meter its first value, choice pickups then move it, and an
 * empty meter fails the run. Touching the finish decides success, shows the ending object and
 * completes the level after a pause. The DecideFailure and DecideSuccess results guard both
 * outcomes.
 */
#include "game/levels/_template/TemplateInteraction.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/services/ReportLevelProgress.h"

namespace game {

void TemplateInteraction::Start() {
    hasFailed = false;
    hasSucceeded = false;
    const LevelManager* lm = LevelManager::Instance();
    const int variant = lm ? lm->currentVarientId : 0;
    // The first meter change of a level is silent: the start value.
    if (ProgressSliderController* meter = ProgressSliderController::Instance())
        if (variant >= 0 && variant < static_cast<int>(LevelViseinitialHealths.size()))
            meter->UpdateSlider(LevelViseinitialHealths[static_cast<size_t>(variant)]);
}

void TemplateInteraction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    if (!StillThere(other)) return;
    if (o.tag == "ChoicePickup") OnChoicePickup(o);
    else if (o.tag == "Finish") OnFinish(o);
}

void TemplateInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    if (!AcceptsPickups()) return; // the run is decided
    PickUp* pickup = pickupObject.GetComponent<PickUp>();
    // Hidden before the component check, so a tagged object without a PickUp disappears as well.
    pickupObject.SetActive(false);
    if (!pickup) return;
    ProgressSliderController* meter = ProgressSliderController::Instance();
    if (!meter) return;
    meter->UpdateSlider(pickup->currentProgressValue);
    // The meter is read back after the update, and the failure is reported only when DecideFailure
    // accepts it.
    if (meter->GetProgressValue() <= 0 && DecideFailure()) ReportLevelProgress(ProgressStage::Fail);
}

void TemplateInteraction::OnFinish(engine::SceneObject& finish) {
    finish.SetActive(false);
    // The finish object is already hidden here, even if the run was decided earlier and no ending
    // follows.
    if (!DecideSuccess()) return;
    SetActive(HappyEnding, true);
    StartDelaySequence(Ending(levelScope.Take()));
}

engine::DelaySequence TemplateInteraction::Ending(LevelScope::Token alive) {
    co_await engine::Delay(1500);
    // The level may have ended during the 1500 ms pause; the token tells whether it may still be
    // completed.
    if (!alive) co_return;
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

PickupMeaning TemplateInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    return ChoiceMeaning(pickup);
}

MS_REGISTER(TemplateInteraction) {
    r.MS_FIELD(LevelViseinitialHealths)
        .MS_FIELD(HappyEnding)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance);
}

MS_STATIC_RESET(TemplateInteraction, [] { TemplateInteraction::_instance = {}; });

} // namespace game
