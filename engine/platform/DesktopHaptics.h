#pragma once
// A desktop has no vibration motor: each haptic becomes one debug log line.

#include "engine/platform/Haptics.h"

namespace engine {

class DesktopHaptics final : public Haptics {
  public:
    void Play(HapticKind kind) override;
};

} // namespace engine
