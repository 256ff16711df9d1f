#pragma once
// EventList: a list of calls a designer wires in data, like a button's onClick: each names a
// target object, a component type on it, a registered method and an optional argument.
// In JSON: [{"target": {"ref": "id"}, "component": "Type", "method": "Name", "arg": 3}, ...].
// Code can add listeners too; they run after the data calls and are not written to JSON.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Codec.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EventCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    json argument; // null: the method takes none
};

class EventList {
  public:
    /// Adds a data call (checked when it runs).
    void Add(SceneObject& target, std::string component, std::string method, json argument = nullptr);
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs every call in order, then every listener. A gone target, an unknown method or a
    /// call that fails logs one error line and the rest still run.
    void Invoke() const;

    [[nodiscard]] const std::vector<EventCall>& Calls() const { return calls_; }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    [[nodiscard]] bool Empty() const { return calls_.empty() && listeners_.empty(); }

  private:
    friend struct Codec<EventList>;
    std::vector<EventCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

template <>
struct Codec<EventList> {
    /// Checks each call against the registry: the target exists, has the component, the
    /// method is registered and the argument fits it.
    static bool Read(const json& value, EventList& out, LoadContext& ctx, const JsonPath& at);
    static json Write(const EventList& v);
    static std::string Name() { return "EventList"; }
};

} // namespace engine
