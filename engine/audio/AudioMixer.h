#pragma once
// Mixes the playing voices into an interleaved stereo float buffer.
//
// Threads: Play/Stop/Set* are called from the game thread and Mix from the audio device thread.
// One mutex guards the voices; each call holds it only for its own short work (Mix for one
// device buffer), and Mix never allocates, frees or logs, so the device thread never waits on
// the heap or on the log file.

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Names one started sound. Ids are never reused, so an old id cannot touch a newer sound.
struct VoiceId {
    uint32_t value = 0;
    [[nodiscard]] bool Valid() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct PlayParams {
    float volume = 1.0f; ///< Linear gain, >= 0.
    float pitch = 1.0f;  ///< Playback rate: 2 plays an octave up in half the time.
    bool loop = false;
};

class AudioMixer {
  public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 1.0f / 16.0f;
    static constexpr float kMaxPitch = 16.0f;

    /// A mixer producing `sampleRate` frames per second; clips at other rates are resampled.
    explicit AudioMixer(int sampleRate = AudioClip::kSampleRate);

    /// Starts `clip`; returns an invalid id for an empty clip. When every voice is busy the oldest
    /// one-shot voice is replaced; when all are loops the new sound is dropped (invalid id).
    VoiceId Play(const AudioClip& clip, const PlayParams& params = {});
    /// Stops the voice now; unknown or finished ids are ignored.
    void Stop(VoiceId id);
    /// Stops every voice.
    void StopAll();
    /// Pauses or resumes the voice, keeping its position.
    void SetPaused(VoiceId id, bool paused);
    /// True while the voice is started, not stopped, not finished and not paused.
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    /// True while the voice is paused (and so still holds its place).
    [[nodiscard]] bool IsPaused(VoiceId id) const;
    /// Sets the voice gain (negative or NaN: 0).
    void SetVolume(VoiceId id, float volume);
    /// Sets the voice playback rate, clamped to [kMinPitch, kMaxPitch].
    void SetPitch(VoiceId id, float pitch);
    /// Makes a voice loop or end at the end of its clip.
    void SetLoop(VoiceId id, bool loop);
    /// Gain applied over every voice, clamped to [0, 1]; 0 mutes (voices keep advancing).
    void SetGlobalVolume(float volume);
    [[nodiscard]] float GlobalVolume() const;
    /// Voices playing or paused.
    [[nodiscard]] int ActiveVoiceCount() const;
    [[nodiscard]] int SampleRate() const { return sampleRate_; }

    /// Overwrites `out` with `frames` interleaved stereo frames (2 floats each) of the mix, soft
    /// clipped into [-1, 1]. Called from the audio thread.
    void Mix(float* out, int frames);
    /// Moves every voice on by `frames` without producing sound (for outputs without a device).
    void Advance(int frames);

  private:
    enum class VoiceState : uint8_t { Free, Playing, Paused, Finished };
    struct Voice {
        VoiceState state = VoiceState::Free;
        uint32_t id = 0;
        std::shared_ptr<const std::vector<float>> samples; // null for a silent clip
        size_t frames = 0;
        double position = 0.0; // in clip frames
        double rate = 1.0;     // clip frames per output frame at pitch 1
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    Voice* Find(uint32_t id);
    const Voice* Find(uint32_t id) const;
    static void Release(Voice& v);
    // Advances (and, when `out` is not null, mixes) every playing voice; called with the lock held.
    void Run(float* out, int frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    uint32_t nextId_ = 1;
    float globalVolume_ = 1.0f;
};

} // namespace engine
