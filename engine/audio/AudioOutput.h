#pragma once
// Where the game's sounds go. The game (and later the audio components) talks only to an
// AudioOutput; the backend decides whether a device pulls the mix (SdlAudioOutput), nothing is
// heard (NullAudioOutput) or every call is recorded for tests (RecordingAudioOutput).

#include "engine/audio/AudioMixer.h"

#include <string_view>

namespace engine {

class AudioOutput {
  public:
    explicit AudioOutput(int sampleRate = AudioClip::kSampleRate);
    virtual ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Short backend name for logs: "sdl", "null" or "recording".
    [[nodiscard]] virtual std::string_view BackendName() const = 0;
    /// Called once per game frame with its length in seconds; a backend without a device moves
    /// the voices on here so that one-shots still end.
    virtual void Update(float dt);

    /// Starts `clip` (see AudioMixer::Play).
    VoiceId Play(const AudioClip& clip, const PlayParams& params = {});
    /// Stops one voice.
    void Stop(VoiceId id);
    /// Stops every voice.
    void StopAll();
    void SetPaused(VoiceId id, bool paused) { mixer_.SetPaused(id, paused); }
    [[nodiscard]] bool IsPlaying(VoiceId id) const { return mixer_.IsPlaying(id); }
    [[nodiscard]] bool IsPaused(VoiceId id) const { return mixer_.IsPaused(id); }
    void SetVolume(VoiceId id, float volume) { mixer_.SetVolume(id, volume); }
    void SetPitch(VoiceId id, float pitch) { mixer_.SetPitch(id, pitch); }
    void SetLoop(VoiceId id, bool loop) { mixer_.SetLoop(id, loop); }
    /// The listener's volume over all sounds; the game sets 0 when sound is switched off.
    void SetGlobalVolume(float volume) { mixer_.SetGlobalVolume(volume); }
    [[nodiscard]] float GlobalVolume() const { return mixer_.GlobalVolume(); }

    [[nodiscard]] const AudioMixer& Mixer() const { return mixer_; }

  protected:
    /// Hooks for backends that observe the calls; `id` is what Play returned.
    virtual void OnPlay(const AudioClip& clip, const PlayParams& params, VoiceId id);
    virtual void OnStop(VoiceId id);
    virtual void OnStopAll();
    AudioMixer& MutableMixer() { return mixer_; }

  private:
    AudioMixer mixer_;
};

} // namespace engine
