/*
 * Evaluates a scalar curve by finding the segment around a time and blending its two keys. The
 * constructor and AddKey keep the keys in time order, which the binary searches in AddKey and
 * Evaluate depend on. Evaluate asks AutoTangent for the slope of a Smooth segment's key that
 * carries none of its own.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/data/Registry.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order: with (1, 5) then (1, 9) between other
    // keys, Evaluate(1) gives 9 and the curve jumps there.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

float AnimationCurve::AutoTangent(size_t i) const {
    // Flat at the ends, so a looping clip whose first and last keys match joins without a kink.
    if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i + 1];
    // The slope ignores the value of key i itself: (0, 0), (1, 4), (2, 6) give 6 / 2 = 3 at the
    // middle key.
    const float span = b.time - a.time;
    return span > 0 ? (b.value - a.value) / span : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key later than time. Strictly inside the range it has a key before it, so i0 is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i1 = static_cast<size_t>(next - keys_.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& k0 = keys_[i0];
    const Keyframe& k1 = keys_[i1];
    const float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    const float s = (time - k0.time) / span;
    switch (k0.interpolation) {
    case CurveInterpolation::Step:
        return k0.value;
    case CurveInterpolation::Linear:
        return k0.value + (k1.value - k0.value) * s;
    case CurveInterpolation::Smooth:
    case CurveInterpolation::Ease: {
        float m0 = 0, m1 = 0;
        if (k0.interpolation == CurveInterpolation::Smooth) {
            m0 = k0.explicitTangents ? k0.outTangent : AutoTangent(i0);
            m1 = k1.explicitTangents ? k1.inTangent : AutoTangent(i1);
        }
        const float s2 = s * s, s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        // Slopes are per second while s runs from 0 to 1, hence the factor span. With zero slopes,
        // going from 0 to 10 gives 1.5625 at s = 0.25, against 2.5 for Linear.
        return h00 * k0.value + h10 * span * m0 + h01 * k1.value + h11 * span * m1;
    }
    }
    return k0.value;
}

// The numbers must match the declaration order of CurveInterpolation.
MS_REGISTER_ENUM(CurveInterpolation, {{"Linear", 0}, {"Smooth", 1}, {"Ease", 2}, {"Step", 3}});

MS_REGISTER_STRUCT(Keyframe) {
    r.MS_FIELD(time)
        .MS_FIELD(value)
        .MS_FIELD(inTangent)
        .MS_FIELD(outTangent)
        .MS_FIELD(explicitTangents)
        .MS_FIELD(interpolation);
}

} // namespace engine
