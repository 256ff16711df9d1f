#pragma once
// Toasts on the desktop: one info log line each, and handed to the presenter the app installs
// (the window's UI draws it); without a presenter the log line is all there is.

#include "engine/platform/NativeToast.h"

#include <functional>
#include <mutex>
#include <string>

namespace engine {

class DesktopToast final : public NativeToast {
  public:
    using Presenter = std::function<void(const std::string& text, double seconds)>;

    void Show(std::string_view text, ToastLength length = ToastLength::Short) override;
    /// Replaces the presenter; an empty one detaches it.
    void SetPresenter(Presenter presenter);

  private:
    std::mutex mutex_;
    Presenter presenter_;
};

} // namespace engine
