#pragma once
// Output for tests: records every Play/Stop call with the listener's global volume at that
// moment, and renders the mix on demand so that a test can measure what would be heard.
// Update() does not advance the voices: the test decides how much audio passes via Render().

#include "engine/audio/AudioOutput.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    enum class Kind { Play, Stop, StopAll };
    Kind kind = Kind::Play;
    std::string clip;    ///< Clip name; for Stop, the clip the voice was started with.
    VoiceId id;          ///< What Play returned / the id passed to Stop.
    float volume = 1.0f; ///< Play parameters (as passed, before the mixer clamps them).
    float pitch = 1.0f;
    bool loop = false;
    float globalVolume = 1.0f; ///< The listener's global volume when the call was made.
};

class RecordingAudioOutput final : public AudioOutput {
  public:
    [[nodiscard]] std::string_view BackendName() const override { return "recording"; }

    /// Every call so far, oldest first.
    [[nodiscard]] std::vector<AudioCall> Calls() const;
    /// The Play calls of the clip named `clip`.
    [[nodiscard]] std::vector<AudioCall> PlaysOf(const std::string& clip) const;
    void ClearCalls();
    /// Mixes the next `frames` frames, as a device would pull them (interleaved stereo).
    std::vector<float> Render(int frames);

  protected:
    void OnPlay(const AudioClip& clip, const PlayParams& params, VoiceId id) override;
    void OnStop(VoiceId id) override;
    void OnStopAll() override;

  private:
    mutable std::mutex mutex_;
    std::vector<AudioCall> calls_;
};

} // namespace engine
