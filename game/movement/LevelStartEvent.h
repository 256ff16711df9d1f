#pragma once
// LevelStartEvent: the steering controller's run-start notification, a list of callbacks with no
// arguments and no result. Subscribers add themselves when enabled and remove themselves with
// the token they got when disabled. Raising calls every callback subscribed at that moment, in
// subscription order; callbacks that subscribe or unsubscribe while it runs change only later
// raises.

#include "engine/data/Codec.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// The callback type of the run-start event.
using OnStart = std::function<void()>;

class LevelStartEvent {
  public:
    /// Adds a callback; the token removes it again. An empty callback is refused (token 0).
    int Subscribe(OnStart callback);
    /// Removes the callback of `token`; unknown tokens (and 0) are ignored.
    void Unsubscribe(int token);
    void Clear();
    /// Calls every current subscriber in order; an exception in one is logged and the rest run.
    void Raise() const;
    [[nodiscard]] bool HasSubscribers() const { return !subscribers_.empty(); }
    [[nodiscard]] int SubscriberCount() const { return static_cast<int>(subscribers_.size()); }

  private:
    std::vector<std::pair<int, OnStart>> subscribers_;
    int nextToken_ = 1;
};

} // namespace game

namespace engine {
/// Tools see the number of subscribers; scene data cannot set an event (code subscribes).
template <>
struct Codec<game::LevelStartEvent> {
    static bool Read(const json& value, game::LevelStartEvent& out, LoadContext& ctx, const JsonPath& at);
    static json Write(const game::LevelStartEvent& v);
    static std::string Name() { return "LevelStartEvent"; }
};
} // namespace engine
