#pragma once
// The haptic request every feedback point of the game goes through:
//   HapticFeedback::Generate(HapticKind::VeryLightImpact);
// It plays only while vibration is on: the settings' flag (SettingsController::isVibrationOn) and
// the saved "Vibration" setting both have to say so, so a run whose settings panel has not been
// applied yet in any scene still never vibrates against the player's choice. The device's
// Haptics service decides how each kind feels.

#include "engine/platform/Haptics.h"

namespace game {

using HapticKind = engine::HapticKind;

class HapticFeedback {
  public:
    /// Plays `kind` on the device when vibration is on and the runtime has a Haptics service.
    static void Generate(HapticKind kind);
    /// Whether a request would play now.
    [[nodiscard]] static bool IsVibrationOn();
};

} // namespace game
