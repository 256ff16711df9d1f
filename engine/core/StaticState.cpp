/*
 * Keeps the reset callbacks in a function-local static, so static initialisers in other files can
 * register before this one's globals exist; ResetAll runs them in registration order.
 */
#include "engine/core/StaticState.h"

#include <string>
#include <vector>

namespace engine {

namespace {
struct Reset {
    std::string owner;
    std::function<void()> fn;
};
std::vector<Reset>& Resets() {
    static std::vector<Reset> r;
    return r;
}
} // namespace

void StaticState::Register(const char* owner, std::function<void()> reset) {
    Resets().push_back({owner, std::move(reset)});
}

void StaticState::ResetAll() {
    for (auto& r : Resets())
        r.fn();
}

} // namespace engine
