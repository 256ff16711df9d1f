#include "game/core/SplashController.h"

#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"

namespace game {

void SplashController::Start() {
    // The saved sound and vibration hold from the first screen on, before any level applies them.
    SettingsController::ApplySavedSettings();

    engine::PrefsStore& store = PlayersPrefs::Store();
    if (store.HasKey(PolicyShownPrefString)) {
        OnPolicyAcceptPressed();
        return;
    }
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetActive(true);
    // Stored at once: the panel is offered on the very first launch only, accepted or not.
    store.SetInt(PolicyShownPrefString, 1);
}

void SplashController::OnPolicyAcceptPressed() {
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetActive(false);
    if (LoadingPanel) LoadingPanel->SetActive(true);
    if (MomWithTrolly) MomWithTrolly->SetActive(true);
}

MS_REGISTER(SplashController) {
    r.MS_PANEL(PrivacyPolicyPanel, Prompt)
        .MS_FIELD(LoadingPanel)
        .MS_FIELD(MomWithTrolly)
        .MS_ANSWER(OnPolicyAcceptPressed, Proceed);
}

} // namespace game
