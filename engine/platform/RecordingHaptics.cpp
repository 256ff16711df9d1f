/*
 * Appends each haptic kind played to a list and answers queries about it, with one mutex guarding
 * every access.
 */
#include "engine/platform/RecordingHaptics.h"

#include <algorithm>

namespace engine {

void RecordingHaptics::Play(HapticKind kind) {
    std::lock_guard lock(mutex_);
    history_.push_back(kind);
}

// The copy stays valid while other threads keep playing.
std::vector<HapticKind> RecordingHaptics::History() const {
    std::lock_guard lock(mutex_);
    return history_;
}

int RecordingHaptics::Count(HapticKind kind) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(history_.begin(), history_.end(), kind));
}

void RecordingHaptics::Clear() {
    std::lock_guard lock(mutex_);
    history_.clear();
}

} // namespace engine
