#pragma once
// Haptics for tests and the scenario runner: keeps every kind played, oldest first.

#include "engine/platform/Haptics.h"

#include <mutex>
#include <vector>

namespace engine {

class RecordingHaptics final : public Haptics {
  public:
    void Play(HapticKind kind) override;

    [[nodiscard]] std::vector<HapticKind> History() const;
    /// How many times `kind` was played.
    [[nodiscard]] int Count(HapticKind kind) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<HapticKind> history_;
};

} // namespace engine
