#pragma once
// A mono float PCM clip, immutable once built. The samples are shared so that a voice still
// playing a clip keeps its data alive even if the library that made it reloads or goes away.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    /// An empty clip: no samples, plays nothing.
    AudioClip() = default;
    /// Takes mono samples in [-1, 1] at `sampleRate` frames per second; `loops` marks a clip made
    /// to be played looping (a music bed), whose end joins its start without a click.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate, bool loops = false);
    /// A clip of `frames` frames with no samples: it plays as long as the sound it stands for and
    /// is heard as silence (outputs without a device need only the length).
    static AudioClip Silent(std::string name, int frames, int sampleRate = kSampleRate, bool loops = false);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] std::span<const float> Samples() const;
    [[nodiscard]] int FrameCount() const;
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    /// Length in seconds at the clip's own sample rate (pitch 1).
    [[nodiscard]] float LengthSeconds() const;
    [[nodiscard]] bool Empty() const { return FrameCount() == 0; }
    /// Whether the clip was made to loop; the player still chooses with PlayParams::loop.
    [[nodiscard]] bool Loops() const { return loops_; }
    /// Made by Silent(): frames but no samples.
    [[nodiscard]] bool IsSilent() const { return !samples_ && silentFrames_ > 0; }
    /// The shared sample buffer (null for an empty or silent clip); the mixer holds it while a
    /// voice plays.
    [[nodiscard]] const std::shared_ptr<const std::vector<float>>& SharedSamples() const { return samples_; }

  private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
    int sampleRate_ = kSampleRate;
    int silentFrames_ = 0;
    bool loops_ = false;
};

} // namespace engine
