#pragma once
// The game's one sound manager: plays named one-shot effects on the AudioSource of its own object
// and owns the music player, the AudioSource of its first child. It lives in the start-up scene and
// survives every scene load; a second one (a later scene carrying a copy) destroys its object at
// once, before anything of it plays.
//
// Callers skip the sound when there is none:
//   if (auto* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->WinSfx);
// A cash pickup sets `cashPick` just before playing CashPickSfx so only that one plays quieter.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"

namespace game {

class SoundManager : public engine::PersistentSingleton<SoundManager> {
    MS_COMPONENT(SoundManager)
  public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    /// The next effect is a cash pickup and plays at 0.5 instead of 0.75.
    static inline bool cashPick = false;

    Clip WinSfx, FailSfx, CashPickSfx, DressChangeSfx, HurdleHitSfx, GoodPickUpSfx, BadPickUpSfx,
        MetaBuildDone, SandwichSfx1, SandwichSfx2, click, coinsCounting, Duck, crowdWinSound, crowdLossSound,
        Spin, FrypanImapct, Jackpot, coinPickClip;

    /// The effects player (on this object) and the music player (on the first child).
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioSource> bgMusicAudioSource;

    static constexpr float kEffectVolume = 0.75f;
    static constexpr float kCashPickVolume = 0.5f;

    void Awake() override;

    /// Plays `clip` once, overlapping effects still playing; clears cashPick.
    void PlayOneShotClip(const Clip& clip);
    /// By asset name, for controls bound in scenes and scenario files.
    void PlayOneShotClipNamed(const std::string& clipName);
    /// Does nothing: effects always play to their end.
    void StopOneShotClip();
};

} // namespace game
