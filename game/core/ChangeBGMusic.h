#pragma once
// Swaps the background music while enabled (a scene or panel with its own music) and puts the
// previous music back, at its old volume, when disabled.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace game {

class ChangeBGMusic : public engine::Component {
    MS_COMPONENT(ChangeBGMusic)
  public:
    float volume = 1.0f;
    engine::AssetRef<engine::AudioClip> bgMusic;
    /// The music this one replaced.
    float LastVolume = 1.0f;
    engine::AssetRef<engine::AudioClip> LastClip;

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Set when OnEnable swapped the music, so a disable without a swap restores nothing.
    bool swapped_ = false;
};

} // namespace game
