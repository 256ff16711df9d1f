#pragma once
// The seam through which clip events reach components: for each component of the animated
// object the AnimationSystem asks its dispatchers, in order, to call the event's function.
// The default one is RegistryEventDispatcher (methods registered with MS_REGISTER); tests and
// tools may add others.

#include "engine/anim/AnimationEventArg.h"

#include <string>

namespace engine {

class Component;

class AnimationEventDispatcher {
  public:
    virtual ~AnimationEventDispatcher() = default;
    /// Calls `function` on `target` when its type has a receiver of that name; true when it did.
    virtual bool Dispatch(Component& target, const std::string& function, const AnimationEventArg& arg) = 0;
};

} // namespace engine
