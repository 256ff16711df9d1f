#include "game/movement/LevelStartEvent.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace game {

int LevelStartEvent::Subscribe(OnStart callback) {
    if (!callback) return 0;
    const int token = nextToken_++;
    subscribers_.emplace_back(token, std::move(callback));
    return token;
}

void LevelStartEvent::Unsubscribe(int token) {
    if (token == 0) return;
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [token](const auto& s) { return s.first == token; });
    if (it != subscribers_.end()) subscribers_.erase(it);
}

void LevelStartEvent::Clear() {
    subscribers_.clear();
}

void LevelStartEvent::Raise() const {
    // A copy: a subscriber may unsubscribe itself (or subscribe another) while it runs.
    const auto snapshot = subscribers_;
    for (const auto& [token, callback] : snapshot) {
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Log::Errorf("OnLevelStart subscriber {} threw: {}", token, e.what());
        } catch (...) {
            engine::Log::Errorf("OnLevelStart subscriber {} threw an unknown exception", token);
        }
    }
}

} // namespace game

namespace engine {

bool Codec<game::LevelStartEvent>::Read(const json&, game::LevelStartEvent&, LoadContext& ctx,
                                        const JsonPath& at) {
    ctx.Error(at, "an event is subscribed to by code and cannot be set from data");
    return false;
}

json Codec<game::LevelStartEvent>::Write(const game::LevelStartEvent& v) {
    return json{{"subscribers", v.SubscriberCount()}};
}

} // namespace engine
