#pragma once
// The sound and vibration settings of the level HUD's settings panel. The saved "Sound" and
// "Vibration" values are applied each time the controller is enabled; the HUD runs the creation
// and enable steps at every level start (ApplySavedSettings), so the settings hold in every level
// even when the panel is never opened. isVibrationOn gates every haptic request of the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace game {

class SettingsController : public engine::Component {
    MS_COMPONENT(SettingsController)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    static inline const std::string SoundPrefString = "Sound";
    static inline const std::string VibrationPrefString = "Vibration";

    // [SECTION] Scene data: the toggle icons and the privacy-policy address
    Obj SoundOffImg;
    Obj SoundOnImg;
    Obj VibrationOffImg;
    Obj VibrationOnImg;
    /// The privacy-policy address; scene data (empty: the button only logs).
    std::string policyLink;

    // [SECTION] Current settings
    /// Both follow the saved settings once they have been applied (the start-up screen and every
    /// level start do); until then sound counts as on and vibration as off.
    static inline bool isSoundOn = true;
    static inline bool isVibrationOn = false;

    /// Stores "Sound" = 1 and "Vibration" = 1 when they do not exist yet.
    void Awake() override;
    /// Reads the saved settings and applies them (icons, global volume, the static flags).
    void OnEnable() override;

    // [SECTION] Controls of the panel
    void ToggleSound();
    void ToggleVibration();
    void SetSoundON();
    void SetSoundOFF();
    void SetVibrationON();
    void SetVibrationOFF();
    /// Opens policyLink through the platform's URL opener (which refuses unsafe addresses).
    void OpenPrivacyPolicy();

    // [SECTION] Without a panel
    /// The creation and enable steps, for level starts: on the settings controller found on
    /// `settingsPanel` (inactive objects included) when there is one, icons and all; otherwise
    /// without icons (defaults stored, flags set, global volume applied).
    static void ApplySavedSettings(engine::SceneObject* settingsPanel = nullptr);
    /// The listener's global volume (0 silences every sound).
    static void SetGlobalVolume(float volume);
};

} // namespace game
