#pragma once
// Reachability for tests and headless runs: the network is whatever the script last said
// (online at first), so a run does not depend on the machine's interfaces.

#include "engine/platform/Reachability.h"

#include <atomic>

namespace engine {

class ScriptedReachability final : public Reachability {
  public:
    explicit ScriptedReachability(bool reachable = true) : reachable_(reachable) {}

    /// What the device reports while no override is set.
    void SetNetworkReachable(bool reachable) { reachable_.store(reachable); }

  protected:
    bool QueryNetwork() override { return reachable_.load(); }

  private:
    std::atomic<bool> reachable_;
};

} // namespace engine
