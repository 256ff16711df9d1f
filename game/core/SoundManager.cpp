#include "game/core/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void SoundManager::Awake() {
    PersistentSingleton<SoundManager>::Awake();
    if (IsDestroyed()) return; // a duplicate: its object is gone before anything of it played
    sfxAudioSource = GetComponent<engine::AudioSource>();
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
    r.Field("WinSfx", &SoundManager::WinSfx)
        .Field("FailSfx", &SoundManager::FailSfx)
        .Field("CashPickSfx", &SoundManager::CashPickSfx)
        .Field("DressChangeSfx", &SoundManager::DressChangeSfx)
        .Field("HurdleHitSfx", &SoundManager::HurdleHitSfx)
        .Field("GoodPickUpSfx", &SoundManager::GoodPickUpSfx)
        .Field("BadPickUpSfx", &SoundManager::BadPickUpSfx)
        .Field("MetaBuildDone", &SoundManager::MetaBuildDone)
        .Field("SandwichSfx1", &SoundManager::SandwichSfx1)
        .Field("SandwichSfx2", &SoundManager::SandwichSfx2)
        .Field("click", &SoundManager::click)
        .Field("coinsCounting", &SoundManager::coinsCounting)
        .Field("Duck", &SoundManager::Duck)
        .Field("crowdWinSound", &SoundManager::crowdWinSound)
        .Field("crowdLossSound", &SoundManager::crowdLossSound)
        .Field("Spin", &SoundManager::Spin)
        .Field("FrypanImapct", &SoundManager::FrypanImapct)
        .Field("Jackpot", &SoundManager::Jackpot)
        .Field("coinPickClip", &SoundManager::coinPickClip)
        .Field("sfxAudioSource", &SoundManager::sfxAudioSource)
        .Field("bgMusicAudioSource", &SoundManager::bgMusicAudioSource)
        .Method("PlayOneShotClip", &SoundManager::PlayOneShotClipNamed)
        .Method("StopOneShotClip", &SoundManager::StopOneShotClip)
        .Static("Instance", &SoundManager::Instance)
        .Static("cashPick", &SoundManager::cashPick);
}

MS_STATIC_RESET(SoundManager, [] {
    SoundManager::Instance = {};
    SoundManager::cashPick = false;
});

} // namespace game
