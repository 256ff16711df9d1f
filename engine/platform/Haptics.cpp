/*
 * Maps haptic kinds to fixed names for text output such as log lines; the returned literals live
 * for the whole program.
 */
#include "engine/platform/Haptics.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::Success:
        return "Success";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Failure:
        return "Failure";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    case HapticKind::VeryLightImpact:
        return "VeryLightImpact";
    }
    // Every enumerator returns above, so this handles only integers cast to HapticKind outside 0
    // to 7.
    return "?";
}

} // namespace engine
