#pragma once
// Measurements on rendered audio for the audio tests: levels and pitch over a time window.

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace engine::test {

/// Samples of `clip` between `from` and `to` seconds (clamped to the clip).
inline std::span<const float> Window(const AudioClip& clip, float from, float to) {
    auto s = clip.Samples();
    auto a = static_cast<size_t>(
        std::clamp(std::lround(from * clip.SampleRate()), 0L, static_cast<long>(s.size())));
    auto b = static_cast<size_t>(
        std::clamp(std::lround(to * clip.SampleRate()), static_cast<long>(a), static_cast<long>(s.size())));
    return s.subspan(a, b - a);
}

inline float Peak(std::span<const float> s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

inline float Rms(std::span<const float> s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

/// Pitch in Hz from the upward zero crossings of `s` (interpolated between samples); 0 when
/// there are fewer than two crossings.
inline float ZeroCrossingHz(std::span<const float> s, int sampleRate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0.0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0f;
    return static_cast<float>((crossings - 1) * sampleRate / (last - first));
}

/// Left channel of an interleaved stereo buffer.
inline std::vector<float> LeftChannel(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

} // namespace engine::test
