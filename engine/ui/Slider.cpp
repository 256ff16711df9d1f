#include "engine/ui/Slider.h"

#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::Sanitize(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    const float before = Value();
    SetValueWithoutNotify(v);
    if (Value() != before && onValueChanged) {
        const float now = Value();
        detail::RunGuarded(this, "onValueChanged", [&] { onValueChanged(now); });
    }
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Sanitize(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t)));
}

void Slider::UpdateVisuals() {
    Image* fill = fillImage.Get();
    if (!fill) return;
    const float t = NormalizedValue();
    if (fill->fillMethod != FillMethod::None) {
        fill->SetFillAmount(t);
    } else if (auto* rt = fill->GetComponent<RectTransform>()) {
        rt->anchorMax.x = LerpUnclamped(rt->anchorMin.x, 1.0f, t);
    }
}

} // namespace engine

using engine::Slider;
MS_REGISTER(Slider) {
    r.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillImage", &Slider::fillImage)
        .Field("value", Slider::ValueMember())
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Method("SetNormalizedValue", &Slider::SetNormalizedValue)
        .Method("Value", &Slider::Value)
        .Method("NormalizedValue", &Slider::NormalizedValue);
}
