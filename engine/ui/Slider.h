#pragma once
// Slider: a value between minValue and maxValue shown by a fill image. The value is clamped (and
// rounded with wholeNumbers) on every set; reading it applies the current bounds too, so bounds
// changed later, or a value loaded from data, never read out of range. The fill image follows
// the normalised value: its fillAmount when it has a fill method, otherwise its rect's
// anchorMax.x (a bar growing from the left).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <functional>

namespace engine {

class Slider : public Component {
    MS_COMPONENT(Slider)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<Image> fillImage;
    /// Called with the new value when SetValue changes it.
    std::function<void(float)> onValueChanged;

    [[nodiscard]] float Value() const { return Sanitize(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Where the value lies between min and max, 0..1 (0 when they are equal).
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float t);
    /// Moves the fill image to the current value (done on every set and each UI frame).
    void UpdateVisuals();
    /// The stored value's member, for data registration (the value stays private so that code
    /// goes through SetValue).
    static float Slider::*ValueMember() { return &Slider::value_; }

    void OnEnable() override { UpdateVisuals(); }

  private:
    [[nodiscard]] float Sanitize(float v) const;
    float value_ = 0.0f;
};

} // namespace engine
