/*
 * Builds clips that hold either a shared, read-only sample buffer or just a frame count, and works
 * out their length from whichever one is present.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, bool loops)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), loops_(loops) {
    // An empty vector leaves the pointer null, so FrameCount falls back to silentFrames_, which
    // stays 0 unless Silent sets it.
    if (!samples.empty()) samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::span<const float> AudioClip::Samples() const {
    if (!samples_) return {};
    return {samples_->data(), samples_->size()};
}

AudioClip AudioClip::Silent(std::string name, int frames, int sampleRate, bool loops) {
    AudioClip clip(std::move(name), {}, sampleRate, loops);
    clip.silentFrames_ = std::max(frames, 0);
    return clip;
}

int AudioClip::FrameCount() const {
    return samples_ ? static_cast<int>(samples_->size()) : silentFrames_;
}

float AudioClip::LengthSeconds() const {
    return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_);
}

} // namespace engine
