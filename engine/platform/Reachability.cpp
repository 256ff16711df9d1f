/*
 * Reports network reachability, with a forced answer taking precedence over QueryNetwork. One
 * small integer holds the override: -1 for none, 0 for unreachable, 1 for reachable.
 */
#include "engine/platform/Reachability.h"

namespace engine {

bool Reachability::IsNetworkReachable() {
    const std::int8_t forced = override_.load();
    if (forced >= 0) return forced == 1;
    return QueryNetwork();
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    override_.store(reachable ? static_cast<std::int8_t>(*reachable ? 1 : 0) : std::int8_t{-1});
}

std::optional<bool> Reachability::Override() const {
    const std::int8_t forced = override_.load();
    if (forced < 0) return std::nullopt;
    return forced == 1;
}

} // namespace engine
