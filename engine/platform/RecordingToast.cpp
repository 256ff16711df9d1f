/*
 * Keeps shown toasts in a mutex-guarded list that can be read back or emptied.
 */
#include "engine/platform/RecordingToast.h"

namespace engine {

void RecordingToast::Show(std::string_view text, ToastLength length) {
    std::lock_guard lock(mutex_);
    // Stores its own copy of the text, since the view may not outlive the call.
    history_.push_back({std::string(text), length});
}

std::vector<ToastRecord> RecordingToast::History() const {
    std::lock_guard lock(mutex_);
    return history_;
}

void RecordingToast::Clear() {
    std::lock_guard lock(mutex_);
    history_.clear();
}

} // namespace engine
