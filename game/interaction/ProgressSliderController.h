#pragma once
// The level's progress meter: a bar from 0 to 1 that pickups and obstacles move. It only adds up
// and shows; each level type decides what the value means at the finish.
//
// Sound rule: while isSound is on, a change that raises the value plays the good-pickup sound and
// any other change (a zero one too) the bad one. The first change made while isSound is off is
// silent and turns it on, so a level type can set its start value without a sound.

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class ProgressSliderController : public engine::SceneSingleton<ProgressSliderController> {
    MS_COMPONENT(ProgressSliderController)
  public:
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Image> FillImg;
    engine::Ref<engine::Text> FillTitleTxt;
    bool isSound = false;
    /// The meter value after the last change; kept across scenes until the next change.
    static inline float ProgressValue = 0;

    /// Adds `val` to the meter (clamped to the slider's range).
    void UpdateSlider(float val);
    /// The slider's current value (0 without a slider).
    [[nodiscard]] float GetProgressValue() const;
    void SetProgressSliderTitle(std::string title);
};

} // namespace game
