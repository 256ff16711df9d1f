/*
 * Keeps a bounded value and its fill image in step. Each setter ends in SetValueWithoutNotify,
 * which sanitizes, stores and redraws; SetValue adds the change callback.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Guard.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::Sanitize(float v) const {
    // Bounds given in reverse order still form a valid range.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = Clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: with bounds 0 to 3.5, 3.5 rounds to 4
    // and returns to 3.
    if (wholeNumbers) v = Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    const float before = Value();
    SetValueWithoutNotify(v);
    // Compares sanitized values, so setting 5 on a slider already at its maximum of 1 calls
    // nothing. The fill has moved before the callback runs.
    if (Value() != before && onValueChanged) {
        const float now = Value();
        GuardedCall(TypeName(), "onValueChanged", [&] { onValueChanged(now); });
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
        // The fill spans from its left anchor to the parent's right edge: anchorMin.x 0.2 at t 0.5
        // gives 0.6.
        rt->anchorMax.x = LerpUnclamped(rt->anchorMin.x, 1.0f, t);
    }
}

} // namespace engine

using engine::Slider;
MS_REGISTER(Slider) {
    r.MS_FIELD(minValue)
        .MS_FIELD(maxValue)
        .MS_FIELD(wholeNumbers)
        .MS_FIELD(fillImage)
        .Field("value", Slider::ValueMember())
        .MS_METHOD(SetValue)
        .MS_METHOD(SetValueWithoutNotify)
        .MS_METHOD(SetNormalizedValue)
        .MS_METHOD(Value)
        .MS_METHOD(NormalizedValue);
}
