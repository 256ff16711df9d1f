#pragma once
// AudioSource: a component that plays clips through the runtime's AudioOutput service.
// Play() restarts its own voice; PlayOneShot() starts an extra voice that overlaps whatever is
// playing, as effects do. Nothing is heard (and nothing fails) when the runtime has no output.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

#include <vector>

namespace engine {

class AudioOutput;

class AudioSource : public Component {
    MS_COMPONENT(AudioSource)
  public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Plays `clip` from the start on this source's own voice.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    /// Plays `oneShot` once at this source's volume × `volumeScale`, overlapping other sounds.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// Changes the volume of the playing voice too.
    void SetVolume(float v);

    /// The runtime's output, or nullptr.
    static AudioOutput* Output();

  private:
    VoiceId voice_{};
};

/// The listener's global volume (0 silences everything).
class AudioListener {
  public:
    static void SetVolume(float volume);
    static float Volume();
};

/// Puts an output (and the clip library of assets/sounds) into a runtime.
class AudioSystem {
  public:
    static void Install(class Runtime& runtime, std::shared_ptr<AudioOutput> output, const std::string& soundsDir);
};

} // namespace engine
