/*
 * Keeps the sound and vibration choices in three places that have to agree: the prefs store, the
 * static flags and the panel's icons; sound also drives the global volume. Awake fills in missing
 * keys, then OnEnable reads them and runs the matching setters, which update all of these places.
 * The toggles decide from the stored value, not from the flags. ApplySavedSettings runs the same
 * two steps on a panel, or does the part that needs no icons when it finds none.
 */
#include "game/core/SettingsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/PlayersPrefs.h"

namespace game {

namespace {
// An unset reference is skipped, so a panel with missing icons still changes volume, flag and
// store.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void StoreDefaults() {
    engine::PrefsStore& store = PlayersPrefs::Store();
    if (!store.HasKey(SettingsController::SoundPrefString))
        store.SetInt(SettingsController::SoundPrefString, 1);
    if (!store.HasKey(SettingsController::VibrationPrefString))
        store.SetInt(SettingsController::VibrationPrefString, 1);
}

// Just 1 counts as on. Another stored number, such as 2, reads as off, and the setter that
// OnEnable then runs rewrites it as 0.
bool SavedOn(const std::string& key) {
    return PlayersPrefs::Store().GetInt(key, 1) == 1;
}
} // namespace

void SettingsController::Awake() {
    StoreDefaults();
}

void SettingsController::OnEnable() {
    isSoundOn = SavedOn(SoundPrefString);
    isVibrationOn = SavedOn(VibrationPrefString);
    if (isSoundOn)
        SetSoundON();
    else
        SetSoundOFF();
    if (isVibrationOn)
        SetVibrationON();
    else
        SetVibrationOFF();
}

void SettingsController::ToggleSound() {
    if (PlayersPrefs::Store().GetInt(SoundPrefString, 1) == 1)
        SetSoundOFF();
    else
        SetSoundON();
}

void SettingsController::ToggleVibration() {
    if (PlayersPrefs::Store().GetInt(VibrationPrefString, 1) == 1)
        SetVibrationOFF();
    else
        SetVibrationON();
}

void SettingsController::SetSoundON() {
    SetActive(SoundOnImg, true);
    SetActive(SoundOffImg, false);
    SetGlobalVolume(1);
    PlayersPrefs::Store().SetInt(SoundPrefString, 1);
    isSoundOn = true;
}

void SettingsController::SetSoundOFF() {
    SetActive(SoundOnImg, false);
    SetActive(SoundOffImg, true);
    SetGlobalVolume(0);
    PlayersPrefs::Store().SetInt(SoundPrefString, 0);
    isSoundOn = false;
}

void SettingsController::SetVibrationON() {
    SetActive(VibrationOnImg, true);
    SetActive(VibrationOffImg, false);
    PlayersPrefs::Store().SetInt(VibrationPrefString, 1);
    isVibrationOn = true;
}

void SettingsController::SetVibrationOFF() {
    SetActive(VibrationOnImg, false);
    SetActive(VibrationOffImg, true);
    PlayersPrefs::Store().SetInt(VibrationPrefString, 0);
    isVibrationOn = false;
}

void SettingsController::OpenPrivacyPolicy() {
    // A missing runtime, opener or address ends in a logged warning and nothing else, so the
    // button does not depend on the scene being fully set up.
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    engine::UrlOpener* opener = rt ? rt->GetService<engine::UrlOpener>() : nullptr;
    if (!opener) {
        engine::Log::Warning("SettingsController: no URL opener; the privacy policy cannot be opened");
        return;
    }
    if (policyLink.empty()) {
        engine::Log::Warning("SettingsController: the scene sets no policyLink; nothing to open");
        return;
    }
    opener->Open(policyLink); // refuses (and logs) anything but a plain http(s) address
}

void SettingsController::ApplySavedSettings(engine::SceneObject* settingsPanel) {
    if (settingsPanel) {
        if (SettingsController* panel = settingsPanel->GetComponentInChildren<SettingsController>(true)) {
            // The steps are called directly because the panel may be inactive at this point and
            // stays as it is. They can run again when the panel is opened later; that re-applies
            // the stored values and changes no choice.
            panel->Awake();
            panel->OnEnable();
            return;
        }
    }
    // The order matters as it does on the panel: defaults first, then the reads. With neither key
    // saved yet, both flags end up on, because 1 has just been stored for each.
    StoreDefaults();
    isSoundOn = SavedOn(SoundPrefString);
    isVibrationOn = SavedOn(VibrationPrefString);
    SetGlobalVolume(isSoundOn ? 1.0f : 0.0f);
}

void SettingsController::SetGlobalVolume(float volume) {
    // Without a current runtime the volume is left alone, while the setters still record the
    // choice in flag and store.
    if (engine::Runtime::CurrentOrNull()) engine::AudioListener::SetVolume(volume);
}

MS_REGISTER(SettingsController) {
    r.MS_FIELD(SoundOffImg)
        .MS_FIELD(SoundOnImg)
        .MS_FIELD(VibrationOffImg)
        .MS_FIELD(VibrationOnImg)
        .MS_FIELD(policyLink)
        .MS_METHOD(ToggleSound)
        .MS_METHOD(ToggleVibration)
        .MS_METHOD(SetSoundON)
        .MS_METHOD(SetSoundOFF)
        .MS_METHOD(SetVibrationON)
        .MS_METHOD(SetVibrationOFF)
        .MS_METHOD(OpenPrivacyPolicy)
        .StaticMethod(
            "SoundPrefString", +[] { return SettingsController::SoundPrefString; })
        .StaticMethod(
            "VibrationPrefString", +[] { return SettingsController::VibrationPrefString; })
        .MS_STATIC(isSoundOn)
        .MS_STATIC(isVibrationOn)
        .StaticMethod(
            "ApplySavedSettings", +[] { SettingsController::ApplySavedSettings(); });
}

// These values have to match the initial ones in the header, or a reset would start differently
// from a fresh process.
MS_STATIC_RESET(SettingsController, [] {
    SettingsController::isSoundOn = true;
    SettingsController::isVibrationOn = false;
});

} // namespace game
