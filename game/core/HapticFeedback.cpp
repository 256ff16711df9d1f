#include "game/core/HapticFeedback.h"

#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"

namespace game {

bool HapticFeedback::IsVibrationOn() {
    // "Vibration" is created as 1 by the settings, so an absent key means on.
    return SettingsController::isVibrationOn &&
           PlayersPrefs::Store().GetInt(SettingsController::VibrationPrefString, 1) == 1;
}

void HapticFeedback::Generate(HapticKind kind) {
    if (!IsVibrationOn()) return;
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (engine::Haptics* haptics = rt ? rt->GetService<engine::Haptics>() : nullptr) haptics->Play(kind);
}

// Reachable from scenario files and tools: HapticFeedback.Generate(kind number).
MS_REGISTER_STRUCT(HapticFeedback) {
    r.StaticMethod(
         "Generate", +[](int kind) { HapticFeedback::Generate(static_cast<HapticKind>(kind)); })
        .MS_STATIC_METHOD(IsVibrationOn);
}

} // namespace game
