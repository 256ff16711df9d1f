#pragma once
// RegistryEventDispatcher: delivers clip events to the methods registered for a component's type
// in the data layer (MS_REGISTER ... .Method("SetNeedleX", &LevelComplete::SetNeedleX)). The
// event's value is read as the method's argument (a number fits int, float and double; an event
// without one passes 0, false or ""; a method without an argument ignores it); a value that does
// not fit, or a method that throws, logs one error line naming the event.

#include "engine/anim/AnimationEventDispatcher.h"

namespace engine {

class RegistryEventDispatcher final : public AnimationEventDispatcher {
  public:
    bool Dispatch(Component& target, const std::string& function, const AnimationEventArg& arg) override;
};

} // namespace engine
