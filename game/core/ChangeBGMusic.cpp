/*
 * OnEnable and OnDisable work on one shared AudioSource, the one held by SoundManager. Enabling
 * saves its clip and volume before replacing them, and disabling writes them back. Without a
 * manager or a source both leave everything untouched.
 */
#include "game/core/ChangeBGMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "game/core/SoundManager.h"

namespace game {

namespace {
engine::AudioSource* MusicPlayer() {
    SoundManager* sm = SoundManager::GetInstance();
    return sm ? sm->bgMusicAudioSource.Get() : nullptr;
}
} // namespace

void ChangeBGMusic::OnEnable() {
    engine::AudioSource* music = MusicPlayer();
    if (!music) return;
    LastClip = music->clip;
    LastVolume = music->volume;
    // Stopped before the clip changes, then started again on the new one.
    music->Stop();
    music->SetVolume(volume);
    music->clip = bgMusic;
    music->Play();
    swapped_ = true;
}

void ChangeBGMusic::OnDisable() {
    engine::AudioSource* music = MusicPlayer();
    if (!swapped_ || !music) return;
    swapped_ = false;
    music->Stop();
    music->SetVolume(LastVolume);
    music->clip = LastClip;
    music->Play();
}

MS_REGISTER(ChangeBGMusic) {
    r.MS_FIELD(volume)
        .MS_FIELD(bgMusic)
        .MS_FIELD(LastVolume)
        .MS_FIELD(LastClip);
}

} // namespace game
