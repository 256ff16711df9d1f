/*
 * Logs a toast, then hands its text and duration to the presenter, if one is set.
 */
#include "engine/platform/DesktopToast.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopToast::Show(std::string_view text, ToastLength length) {
    Log::Infof("toast: {}", text);
    Presenter presenter;
    {
        std::lock_guard lock(mutex_);
        // The copy is called after the lock is released, so a presenter may itself call Show or
        // SetPresenter without deadlocking on mutex_.
        presenter = presenter_;
    }
    if (presenter) presenter(std::string(text), ToastSeconds(length));
}

void DesktopToast::SetPresenter(Presenter presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

} // namespace engine
