#include "engine/platform/PrefsSaveSchedule.h"

namespace engine {

void PrefsSaveSchedule::MarkChanged() {
    if (pending_) return;
    pending_ = true;
    elapsed_ = 0.0;
}

bool PrefsSaveSchedule::Advance(double realSeconds) {
    if (!pending_) return false;
    // A negative or NaN frame time (clock hiccup) must not push the save further away.
    if (realSeconds > 0.0) elapsed_ += realSeconds;
    // Frame times like 0.1 or 1/60 do not add up exactly; a save a nanosecond early is harmless.
    if (elapsed_ + 1e-9 < delaySeconds_) return false;
    Cancel();
    return true;
}

void PrefsSaveSchedule::Cancel() {
    pending_ = false;
    elapsed_ = 0.0;
}

} // namespace engine
