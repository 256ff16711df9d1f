#pragma once
// Signal<Args...>: a list of callbacks that code connects to and the owner emits. Connect()
// returns a Connection that disconnects when it is destroyed, so a listener that keeps its
// Connection as a member can never be called after it is gone.
//
//   engine::Signal<bool> paused;
//   engine::Connection c = paused.Connect([](bool p) { ... });
//   paused.Emit(true);
//
// Emit calls the slots connected when it starts, in connection order, skipping one disconnected
// meanwhile (by an earlier slot or by another thread); slots connected during an emit wait for
// the next one. Connect, disconnect and emit may come from any thread: emitting holds no lock
// while a slot runs, so a slot may connect and disconnect freely. A slot that throws is logged
// (GuardedCall) and the rest still run.
//
// A Signal cannot be copied. A component's field that is a signal is a CopyableSignal: a copy (the
// component cloned by Instantiate) starts with no slots, as the slots belong to the original.

#include "engine/core/Guard.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    std::atomic<bool> connected{true};
};
class SignalState {
  public:
    virtual ~SignalState() = default;
    virtual void Remove(const SlotBase* slot) = 0;
};
} // namespace detail

/// Disconnects its slot when destroyed or assigned over; moving hands the slot on.
class [[nodiscard]] Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalState> signal, std::weak_ptr<detail::SlotBase> slot)
        : signal_(std::move(signal)), slot_(std::move(slot)) {}
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            signal_ = std::move(other.signal_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    // A copy is unconnected: a component copied by Instantiate subscribes for itself in its own
    // hooks rather than sharing the original's slot.
    Connection(const Connection&) {}
    Connection& operator=(const Connection& other) {
        if (this != &other) Disconnect();
        return *this;
    }
    ~Connection() { Disconnect(); }

    /// The slot is not called again (from the next check on: an emit already inside it finishes).
    void Disconnect() {
        std::shared_ptr<detail::SlotBase> slot = slot_.lock();
        if (slot) slot->connected = false;
        if (std::shared_ptr<detail::SignalState> signal = signal_.lock(); signal && slot) signal->Remove(slot.get());
        signal_.reset();
        slot_.reset();
    }
    /// Connected to a signal that still exists.
    [[nodiscard]] bool Connected() const {
        std::shared_ptr<detail::SlotBase> slot = slot_.lock();
        return slot && slot->connected && !signal_.expired();
    }

  private:
    std::weak_ptr<detail::SignalState> signal_;
    std::weak_ptr<detail::SlotBase> slot_;
};

template <class... Args>
class Signal {
  public:
    /// `name` labels the error line of a slot that throws ("<name>: <what>").
    explicit Signal(std::string_view name = "signal") : state_(std::make_shared<State>(name)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// An empty function connects nothing (an unconnected Connection).
    Connection Connect(std::function<void(Args...)> fn) {
        if (!fn) return {};
        auto slot = std::make_shared<Slot>(std::move(fn));
        {
            std::lock_guard lock(state_->mutex);
            state_->slots.push_back(slot);
        }
        return Connection(state_, slot);
    }

    void Emit(Args... args) const {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot = state_->slots;
        }
        for (const auto& slot : snapshot)
            if (slot->connected) GuardedCall({}, state_->name, [&] { slot->fn(args...); });
    }

    /// Disconnects every slot (their Connections then report not connected).
    void DisconnectAll() {
        std::vector<std::shared_ptr<Slot>> gone;
        {
            std::lock_guard lock(state_->mutex);
            gone.swap(state_->slots);
        }
        for (auto& slot : gone)
            slot->connected = false;
    }

    [[nodiscard]] size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->slots.size();
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }
    /// What the error line of a slot that throws starts with.
    [[nodiscard]] const std::string& Name() const { return state_->name; }

  private:
    struct Slot : detail::SlotBase {
        explicit Slot(std::function<void(Args...)> f) : fn(std::move(f)) {}
        std::function<void(Args...)> fn;
    };
    struct State : detail::SignalState {
        explicit State(std::string_view n) : name(n) {}
        void Remove(const detail::SlotBase* slot) override {
            std::lock_guard lock(mutex);
            std::erase_if(slots, [slot](const auto& s) { return s.get() == slot; });
        }
        std::string name;
        mutable std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_;
};

/// A Signal whose copy has the same name and no slots; assigning one keeps the target's slots.
template <class... Args>
class CopyableSignal : public Signal<Args...> {
  public:
    using Signal<Args...>::Signal;
    CopyableSignal(const CopyableSignal& other) : Signal<Args...>(other.Name()) {}
    CopyableSignal& operator=(const CopyableSignal&) { return *this; }
};

} // namespace engine
