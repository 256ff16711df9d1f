#pragma once
// The device's short native message that floats over the game for a moment.

#include <string_view>

namespace engine {

enum class ToastLength { Short, Long };

/// How long a toast of `length` stays on screen, in seconds (2 short, 3.5 long, as on phones).
[[nodiscard]] double ToastSeconds(ToastLength length);

class NativeToast {
  public:
    virtual ~NativeToast() = default;
    /// Shows `text` and returns at once. Main thread.
    virtual void Show(std::string_view text, ToastLength length = ToastLength::Short) = 0;
};

} // namespace engine
