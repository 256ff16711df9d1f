/*
 * Runs calls wired by name and converts them to and from JSON. Add stores a call unchecked; Invoke
 * looks up its target, component type and method on each run, so a call that no longer fits is
 * logged and skipped. Reading checks up front instead: ReadCall tests one entry against the
 * registry and its resolved target, and CheckArgument tests the argument.
 */
#include "engine/data/EventList.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"

namespace engine {

void EventList::Add(SceneObject& target, std::string component, std::string method, json argument) {
    calls_.push_back(
        {Ref<SceneObject>(target), std::move(component), std::move(method), std::move(argument)});
}

void EventList::Invoke() const {
    // Copies: a call may change this list (a button that rewires itself).
    const std::vector<EventCall> calls = calls_;
    // Copied before the data calls run, so a listener added by one of them first runs at the next
    // Invoke, and one removed by them still runs this time.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const EventCall& call : calls) {
        const std::string label = call.component + "." + call.method;
        SceneObject* target = call.target.Get();
        if (!target) {
            Log::Errorf("event call {}: its target object is gone", label);
            continue;
        }
        const TypeInfo* type = Registry::Find(call.component);
        // An unregistered type name and a missing component both end as a null `c` and share one
        // log line. Past that check `type` cannot be null, which InvokeMethod below relies on.
        Component* c = type ? type->FindOn(*target) : nullptr;
        if (!c) {
            Log::Errorf("event call {}: object '{}' has no {} component", label, target->Path(),
                        call.component);
            continue;
        }
        std::string error;
        if (!type->InvokeMethod(*c, call.method, call.argument, &error))
            Log::Errorf("event call on '{}': {}", target->Path(), error);
    }
    for (const auto& listener : listeners)
        if (listener) GuardedCall({}, "event listener", listener);
}

namespace {

/// Whether `arg` fits a method argument of `kind`.
bool CheckArgument(const json& arg, ArgKind kind, LoadContext& ctx, const JsonPath& at) {
    // The codecs serve only as checks here: each reads into a local that is thrown away, and the
    // call keeps the raw JSON, which Invoke hands to InvokeMethod.
    switch (kind) {
    case ArgKind::None:
        if (arg.is_null()) return true;
        ctx.Error(at, "the method takes no argument, got " + DescribeJson(arg));
        return false;
    case ArgKind::Int: {
        int v = 0;
        return Codec<int>::Read(arg, v, ctx, at);
    }
    case ArgKind::Float:
    case ArgKind::Double: {
        double v = 0;
        return Codec<double>::Read(arg, v, ctx, at);
    }
    case ArgKind::Bool: {
        bool v = false;
        return Codec<bool>::Read(arg, v, ctx, at);
    }
    case ArgKind::String: {
        std::string v;
        return Codec<std::string>::Read(arg, v, ctx, at);
    }
    }
    return false;
}

bool ReadCall(const json& value, EventCall& call, LoadContext& ctx, const JsonPath& at) {
    if (!value.is_object()) {
        ctx.Error(at, "expected an event call {\"target\", \"component\", \"method\", \"arg\"}, got " +
                          DescribeJson(value));
        return false;
    }
    bool ok = true;
    // Pointers into `value`, so type and method are checked after the loop, in a fixed order that
    // doesn't depend on the order of the keys.
    const json* component = nullptr;
    const json* method = nullptr;
    bool hasTarget = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key == "target") {
            hasTarget = true;
            // Read stands left of `&&` so that it still runs when an earlier key has failed, and
            // one load reports both problems.
            ok = Codec<Ref<SceneObject>>::Read(it.value(), call.target, ctx, at.Key("target")) && ok;
        } else if (key == "component") {
            component = &it.value();
        } else if (key == "method") {
            method = &it.value();
        } else if (key == "arg") {
            call.argument = it.value();
        } else {
            ctx.Error(at.Key(key),
                      "unknown key '" + key + "' in an event call (expected target, component, method, arg)");
            ok = false;
        }
    }
    // Tested before `ok`, so an entry with "metod" for "method" gets two lines: the unknown key
    // and the incomplete call.
    if (!hasTarget || !component || !method) {
        ctx.Error(at, "an event call needs \"target\", \"component\" and \"method\"");
        return false;
    }
    if (!ok) return false;
    if (!component->is_string()) {
        ctx.Error(at.Key("component"), "expected a component type name, got " + DescribeJson(*component));
        return false;
    }
    if (!method->is_string()) {
        ctx.Error(at.Key("method"), "expected a method name, got " + DescribeJson(*method));
        return false;
    }
    call.component = component->get<std::string>();
    call.method = method->get<std::string>();
    const TypeInfo* type = Registry::Find(call.component);
    if (!type || !type->IsComponent()) {
        ctx.Error(at.Key("component"), "unknown component type '" + call.component + "'");
        return false;
    }
    const MethodInfo* info = type->FindMethod(call.method);
    if (!info) {
        ctx.Error(at.Key("method"), "unknown method '" + call.method + "' of " + call.component);
        return false;
    }
    // `hasTarget` only says the key was present. The reference itself can still be empty, and
    // FindOn below needs an object to search.
    SceneObject* target = call.target.Get();
    if (!target) {
        ctx.Error(at.Key("target"), "an event call needs a target object");
        return false;
    }
    if (!type->FindOn(*target)) {
        ctx.Error(at.Key("target"),
                  "object '" + target->Path() + "' has no " + call.component + " component");
        return false;
    }
    // Without an "arg" key the argument is still null here, which is what a method of kind None
    // requires.
    return CheckArgument(call.argument, info->arg, ctx, at.Key("arg"));
}

} // namespace

bool Codec<EventList>::Read(const json& value, EventList& out, LoadContext& ctx, const JsonPath& at) {
    if (!detail::ExpectArray(value, -1, ctx, at)) return false;
    std::vector<EventCall> calls(value.size());
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i)
        ok = ReadCall(value[i], calls[i], ctx, at.Index(static_cast<int>(i))) && ok;
    // All or nothing: if one of three entries is bad, `out` keeps the calls it had before.
    // Listeners are untouched either way.
    if (ok) out.calls_ = std::move(calls);
    return ok;
}

json Codec<EventList>::Write(const EventList& v) {
    json out = json::array();
    for (const EventCall& call : v.calls_) {
        json c = {{"target", detail::WriteObjectRef(call.target.Get())},
                  {"component", call.component},
                  {"method", call.method}};
        // Leaving out a null argument loses nothing, since ReadCall leaves it null when the key is
        // absent.
        if (!call.argument.is_null()) c["arg"] = call.argument;
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace engine
