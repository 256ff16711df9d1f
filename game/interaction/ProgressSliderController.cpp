/*
 * Keeps one meter value and mirrors it to the slider, the fill image and the static ProgressValue.
 * UpdateSlider picks the sound and adds to the model, whose Changed signal calls Show, so changes
 * made directly through Meter() reach the bar as well. Seeding happens once, at Awake or at an
 * earlier use of Meter().
 */
#include "game/interaction/ProgressSliderController.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "game/core/SoundManager.h"

namespace game {

void ProgressSliderController::Awake() {
    SeedMeter();
}

void ProgressSliderController::SeedMeter() {
    // The connection marks a seeded meter; a clone starts unconnected and seeds itself.
    if (shown_.Connected()) return;
    const engine::Slider* slider = ProgressSlider.Get();
    // The model is assigned before connecting, so that the handler hangs on the signal of the
    // meter that is kept.
    meter_ = ProgressMeter(slider ? slider->Value() : ProgressValue);
    shown_ = meter_.Changed.Connect([this](float, float after) { Show(after); });
}

ProgressMeter& ProgressSliderController::Meter() {
    SeedMeter();
    return meter_;
}

void ProgressSliderController::UpdateSlider(float val) {
    // The sound follows the requested change, not the clamped result: at 1, adding 0.1 plays the
    // good sound although the meter stays at 1.
    const float current = GetProgressValue();
    if (SoundManager* sm = SoundManager::GetInstance()) {
        if (isSound)
            sm->PlayOneShotClip(current + val > current ? sm->GoodPickUpSfx : sm->BadPickUpSfx);
        else
            isSound = true; // the level type's start value is set silently
    } else {
        isSound = true;
    }
    Meter().Add(val);
}

void ProgressSliderController::Show(float value) {
    if (engine::Slider* slider = ProgressSlider.Get()) slider->SetValue(value);
    ProgressValue = value;
    if (engine::Image* fill = FillImg.Get()) fill->SetFillAmount(value);
}

float ProgressSliderController::GetProgressValue() const {
    // Being const, this cannot seed; before seeding it reads the same sources as SeedMeter, in the
    // same order.
    if (shown_.Connected()) return meter_.Value();
    if (const engine::Slider* slider = ProgressSlider.Get()) return slider->Value();
    return ProgressValue;
}

void ProgressSliderController::SetProgressSliderTitle(std::string title) {
    if (engine::Text* txt = FillTitleTxt.Get()) txt->text = std::move(title);
}

MS_REGISTER(ProgressSliderController) {
    r.MS_FIELD(ProgressSlider)
        .MS_FIELD(FillImg)
        .MS_FIELD(FillTitleTxt)
        .MS_FIELD(isSound)
        .MS_STATIC(ProgressValue)
        .MS_METHOD(UpdateSlider)
        .MS_METHOD(GetProgressValue)
        .MS_METHOD(SetProgressSliderTitle);
}

MS_STATIC_RESET(ProgressSliderController, [] {
    ProgressSliderController::ProgressValue = 0;
    ProgressSliderController::_instance = {};
});

} // namespace game
