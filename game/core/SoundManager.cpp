/*
 * Finds the two audio players in Awake and then plays effects through the one on its own object. A
 * cash pickup is signalled by the static cashPick flag, which the next PlayOneShotClip call reads
 * and clears, so the flag has to be set immediately before that call. Playing by name goes through
 * the same path and consumes the flag too.
 */
#include "game/core/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void SoundManager::Awake() {
    PersistentSingleton<SoundManager>::Awake();
    if (IsDestroyed()) return; // a duplicate: its object is gone before anything of it played
    sfxAudioSource = GetComponent<engine::AudioSource>();
    // The music player is looked up on child 0 alone, so putting another object first in the
    // hierarchy would leave the manager without music. The child count is checked first because
    // the object may have no children.
    engine::SceneObject* firstChild = GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr;
    bgMusicAudioSource = firstChild ? firstChild->GetComponent<engine::AudioSource>() : nullptr;
    if (!sfxAudioSource)
        engine::Log::Error("SoundManager: no AudioSource on its object; effects stay silent");
    if (!bgMusicAudioSource)
        engine::Log::Error("SoundManager: no AudioSource on its first child; there is no music player");
}

void SoundManager::PlayOneShotClip(const Clip& clip) {
    engine::AudioSource* source = sfxAudioSource.Get();
    const float volume = cashPick ? kCashPickVolume : kEffectVolume;
    // Cleared before the check for a source, so a cash pickup that could not play does not make a
    // later effect quieter.
    cashPick = false;
    if (!source) return;
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

void SoundManager::PlayOneShotClipNamed(const std::string& clipName) {
    PlayOneShotClip(Clip(clipName));
}

void SoundManager::StopOneShotClip() {}

MS_REGISTER(SoundManager) {
    r.MS_FIELD(WinSfx)
        .MS_FIELD(FailSfx)
        .MS_FIELD(CashPickSfx)
        .MS_FIELD(DressChangeSfx)
        .MS_FIELD(HurdleHitSfx)
        .MS_FIELD(GoodPickUpSfx)
        .MS_FIELD(BadPickUpSfx)
        .MS_FIELD(MetaBuildDone)
        .MS_FIELD(SandwichSfx1)
        .MS_FIELD(SandwichSfx2)
        .MS_FIELD(click)
        .MS_FIELD(coinsCounting)
        .MS_FIELD(Duck)
        .MS_FIELD(crowdWinSound)
        .MS_FIELD(crowdLossSound)
        .MS_FIELD(Spin)
        .MS_FIELD(FrypanImapct)
        .MS_FIELD(Jackpot)
        .MS_FIELD(coinPickClip)
        .MS_FIELD(sfxAudioSource)
        .MS_FIELD(bgMusicAudioSource)
        .Method("PlayOneShotClip", &SoundManager::PlayOneShotClipNamed)
        .MS_METHOD(StopOneShotClip)
        .MS_STATIC(Instance)
        .MS_STATIC(cashPick);
}

MS_STATIC_RESET(SoundManager, [] {
    SoundManager::Instance = {};
    SoundManager::cashPick = false;
});

} // namespace game
