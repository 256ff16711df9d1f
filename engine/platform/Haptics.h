#pragma once
// The device's haptic feedback. The game plays a kind only while its vibration setting is on;
// the device decides how each kind feels.

#include <cstdint>

namespace engine {

enum class HapticKind : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    VeryLightImpact = 7,
};

/// The kind's name ("Selection" … "VeryLightImpact"); "?" for a value outside the list.
[[nodiscard]] const char* HapticKindName(HapticKind kind);

class Haptics {
  public:
    virtual ~Haptics() = default;
    /// Plays one haptic of `kind` and returns at once. Main thread.
    virtual void Play(HapticKind kind) = 0;
};

} // namespace engine
