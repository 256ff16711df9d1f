#pragma once
// Toasts for tests and the scenario runner: keeps every toast shown, oldest first.

#include "engine/platform/NativeToast.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct ToastRecord {
    std::string text;
    ToastLength length = ToastLength::Short;
};

class RecordingToast final : public NativeToast {
  public:
    void Show(std::string_view text, ToastLength length = ToastLength::Short) override;

    [[nodiscard]] std::vector<ToastRecord> History() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<ToastRecord> history_;
};

} // namespace engine
