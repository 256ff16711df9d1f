#pragma once
// Opens addresses with the desktop's opener program (xdg-open by default), started directly
// with an argument array (posix_spawnp), never through a shell. Its input is /dev/null; finished
// openers are reaped at the next Open and when this object goes away.

#include "engine/platform/UrlOpener.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class DesktopUrlOpener final : public UrlOpener {
  public:
    /// `program` is looked up on PATH; it receives the address as its only argument.
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    /// Waits for every opener started since the last call; their exit codes in start order, those
    /// already reaped included (-1: killed by a signal). For tests.
    std::vector<int> WaitForOpeners();

  protected:
    bool Launch(const std::string& url) override;

  private:
    struct Child {
        pid_t pid = 0;
        std::optional<int> exitCode; // set once reaped
    };
    static constexpr std::size_t kMaxFinishedKept = 64;

    void ReapFinished();

    std::string program_;
    std::mutex mutex_;
    std::vector<Child> children_; // in start order
};

} // namespace engine
