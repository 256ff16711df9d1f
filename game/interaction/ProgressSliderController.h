#pragma once
// The level's progress meter on the HUD: it owns the meter's model (ProgressMeter) and shows it
// on the bar; pickups and obstacles move it through UpdateSlider. Each level type decides what the
// value means at the finish.
//
// Sound rule: while isSound is on, a change that raises the value plays the good-pickup sound and
// any other change (a zero one too) the bad one. The first change made while isSound is off is
// silent and turns it on, so a level type can set its start value without a sound.

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/kit/ProgressMeter.h"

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

    void Awake() override;

    /// Adds `val` to the meter (clamped to 0..1) with the sound rule above.
    void UpdateSlider(float val);
    /// The meter's value.
    [[nodiscard]] float GetProgressValue() const;
    void SetProgressSliderTitle(std::string title);

    /// The model; listeners of Meter().Changed see every change.
    ProgressMeter& Meter();

  private:
    void Show(float value);
    /// Starts where the bar stands in the scene (or, with no bar, at the last level's value).
    void SeedMeter();

    ProgressMeter meter_;
    engine::Connection shown_;
};

} // namespace game
