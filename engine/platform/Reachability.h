#pragma once
// Whether the device reports any network. The game only tells "no network" from "some network".
// An override (the --offline option, a scenario going offline or online) wins over what the
// implementation finds. Thread-safe: ad and remote-configuration stand-ins ask from their threads.

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class Reachability {
  public:
    virtual ~Reachability() = default;

    /// The override when one is set, else what the implementation finds now.
    [[nodiscard]] bool IsNetworkReachable();
    /// Forces the answer (true: online, false: offline); nullopt asks the implementation again.
    void SetOverride(std::optional<bool> reachable);
    [[nodiscard]] std::optional<bool> Override() const;

  protected:
    virtual bool QueryNetwork() = 0;

  private:
    std::atomic<std::int8_t> override_{-1}; // -1 none, 0 offline, 1 online
};

} // namespace engine
