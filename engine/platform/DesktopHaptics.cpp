/*
 * Turns a haptic request into its kind's name and logs it at debug level.
 */
#include "engine/platform/DesktopHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopHaptics::Play(HapticKind kind) {
    Log::Debugf("haptics: {}", HapticKindName(kind));
}

} // namespace engine
