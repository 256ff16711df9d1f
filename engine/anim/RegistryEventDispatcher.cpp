#include "engine/anim/RegistryEventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

namespace engine {

bool RegistryEventDispatcher::Dispatch(Component& target, const std::string& function,
                                       const AnimationEventArg& arg) {
    const TypeInfo* type = Registry::Of(target);
    if (!type) return false;
    const MethodInfo* method = type->FindMethod(function);
    if (!method) return false;
    // The event's own value goes through, so the registry rejects one that does not fit (a
    // string for an int); an event without a value passes the zero of the method's kind.
    json value;
    if (method->arg != ArgKind::None) {
        switch (arg.kind) {
        case AnimationEventArg::Kind::Int:
            value = arg.intValue;
            break;
        case AnimationEventArg::Kind::Float:
            value = arg.floatValue;
            break;
        case AnimationEventArg::Kind::String:
            value = arg.stringValue;
            break;
        case AnimationEventArg::Kind::None:
            if (method->arg == ArgKind::String)
                value = "";
            else if (method->arg == ArgKind::Bool)
                value = false;
            else
                value = 0;
            break;
        }
    }
    std::string error;
    if (!type->InvokeMethod(target, function, value, &error))
        Log::Errorf("animation event '{}': {}", function, error);
    return true;
}

} // namespace engine
