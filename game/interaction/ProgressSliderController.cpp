#include "game/interaction/ProgressSliderController.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "game/core/SoundManager.h"

namespace game {

void ProgressSliderController::UpdateSlider(float val) {
    const float current = GetProgressValue();
    if (SoundManager* sm = SoundManager::GetInstance()) {
        if (isSound)
            sm->PlayOneShotClip(current + val > current ? sm->GoodPickUpSfx : sm->BadPickUpSfx);
        else
            isSound = true; // the level type's start value is set silently
    } else {
        isSound = true;
    }
    engine::Slider* slider = ProgressSlider.Get();
    if (!slider) {
        // No bar on screen: the value is still kept, within the meter's range.
        ProgressValue = engine::Clamp01(ProgressValue + val);
        if (engine::Image* fill = FillImg.Get()) fill->SetFillAmount(ProgressValue);
        return;
    }
    slider->SetValue(slider->Value() + val);
    ProgressValue = slider->Value();
    if (engine::Image* fill = FillImg.Get()) fill->SetFillAmount(ProgressValue);
}

float ProgressSliderController::GetProgressValue() const {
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
