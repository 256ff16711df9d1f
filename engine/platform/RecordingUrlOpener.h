#pragma once
// URL opening for tests and the scenario runner: records what would open (after the same check
// as the desktop opener) and starts nothing.

#include "engine/platform/UrlOpener.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
  public:
    /// Addresses that passed the check, oldest first.
    [[nodiscard]] std::vector<std::string> Opened() const;
    void Clear();

  protected:
    bool Launch(const std::string& url) override;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
};

} // namespace engine
