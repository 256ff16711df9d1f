#pragma once
// A list of listeners with scoped disconnection, for the kit's models (the meter's change).
//
//   Signal<float> changed;
//   Connection c = changed.Connect([](float v) { ... });   // disconnects when `c` goes
//   changed.Emit(0.5f);
//
// Emitting calls the listeners connected at that moment, in order; one connected while it runs is
// called from the next emit on, one disconnected while it runs is not called any more. A signal copied (a component cloned) starts
// without listeners: connections belong to the object they were made on.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

/// Ends one listener's subscription when destroyed or disconnected. A copy is an empty
/// connection (a component cloned with its fields does not take over the original's listeners).
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) {}
    Connection& operator=(const Connection& o) {
        if (this != &o) Disconnect();
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    [[nodiscard]] bool IsConnected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }

    /// Adds `listener`; the connection removes it. It outlives the signal safely.
    [[nodiscard]] Connection Connect(Listener listener) {
        const int id = state_->nextId++;
        state_->listeners.emplace_back(id, std::move(listener));
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->listeners, [id](const auto& e) { return e.first == id; });
        });
    }

    void Emit(Args... args) const {
        const auto snapshot = state_->listeners;
        for (const auto& [id, listener] : snapshot)
            if (IsConnected(id)) listener(args...);
    }

    [[nodiscard]] int ListenerCount() const { return static_cast<int>(state_->listeners.size()); }

  private:
    struct State {
        std::vector<std::pair<int, Listener>> listeners;
        int nextId = 1;
    };
    [[nodiscard]] bool IsConnected(int id) const {
        for (const auto& e : state_->listeners)
            if (e.first == id) return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace game
