#pragma once
// LevelStartEvent: the steering controller's run-start notification, a signal with no arguments.
// A subscriber is called while it keeps the Connection it got. Raising calls every callback
// subscribed at that moment, in subscription order, skipping one disconnected meanwhile.

#include "engine/core/Signal.h"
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
    /// An empty callback connects nothing.
    engine::Connection Subscribe(OnStart callback) { return signal_.Connect(std::move(callback)); }
    void Clear() { signal_.DisconnectAll(); }
    /// Calls every current subscriber in order; an exception in one is logged and the rest run.
    void Raise() const { signal_.Emit(); }
    [[nodiscard]] bool HasSubscribers() const { return !signal_.Empty(); }
    [[nodiscard]] int SubscriberCount() const { return static_cast<int>(signal_.Count()); }

  private:
    engine::Signal<> signal_{"OnLevelStart subscriber"};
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
