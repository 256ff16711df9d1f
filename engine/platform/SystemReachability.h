#pragma once
// Asks the operating system: some network interface other than loopback is up and running
// (getifaddrs). When the question itself fails the answer is "reachable", logged once, so a
// broken query never locks the player out of the game.

#include "engine/platform/Reachability.h"

#include <atomic>

namespace engine {

class SystemReachability final : public Reachability {
  protected:
    bool QueryNetwork() override;

  private:
    std::atomic<bool> failureLogged_{false};
};

} // namespace engine
