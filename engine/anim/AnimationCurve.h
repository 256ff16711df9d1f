#pragma once
// A scalar curve over time: keys sorted by time, each segment interpolated as its left key says.
// Outside the key range the curve holds its first / last value (looping is the clip's business).

#include <cstddef>
#include <vector>

namespace engine {

enum class CurveInterpolation {
    Linear,
    /// Cubic Hermite through the key tangents; keys without explicit tangents get automatic ones
    /// (the slope between their neighbours, flat at the ends), so the curve passes smoothly.
    Smooth,
    /// Cubic Hermite with flat tangents at both ends of the segment: eases out of and into every key.
    Ease,
    /// Holds the left key's value until the next key.
    Step,
};

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes (value per second) used by Smooth segments when `explicitTangents` is set.
    float inTangent = 0;
    float outTangent = 0;
    bool explicitTangents = false;
    /// Interpolation of the segment that starts at this key.
    CurveInterpolation interpolation = CurveInterpolation::Linear;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Inserts a key keeping time order; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }
    [[nodiscard]] bool Empty() const { return keys_.empty(); }
    [[nodiscard]] float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    [[nodiscard]] float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// The value at `time`, clamped to the first / last key outside their range; 0 when empty.
    [[nodiscard]] float Evaluate(float time) const;

    /// A linear curve through (t0, v0) and (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  private:
    [[nodiscard]] float AutoTangent(std::size_t i) const;
    std::vector<Keyframe> keys_;
};

} // namespace engine
