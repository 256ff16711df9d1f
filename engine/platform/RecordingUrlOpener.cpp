/*
 * Records launched addresses under a mutex instead of opening them, for later reading or clearing.
 */
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::Launch(const std::string& url) {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    // Reports success, as nothing is started that could fail.
    return true;
}

std::vector<std::string> RecordingUrlOpener::Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void RecordingUrlOpener::Clear() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

} // namespace engine
