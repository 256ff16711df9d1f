#pragma once
// Output for headless runs: nothing is mixed or heard, but voices advance with game time so that
// IsPlaying behaves as it would with a device (one-shots end, loops go on).

#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
  public:
    [[nodiscard]] std::string_view BackendName() const override { return "null"; }
    /// Moves the voices on by `dt` seconds of audio without mixing.
    void Update(float dt) override;

  private:
    double pendingFrames_ = 0.0; // fraction of a frame carried to the next update
};

} // namespace engine
