/*
 * Reads the shared tracker's touch list, which each input step rebuilds and a clear empties;
 * nothing here changes it.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <cassert>

namespace engine {

int Input::TouchCount() {
    return static_cast<int>(InputSystem::Tracker().Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Tracker().Touches();
    assert(index >= 0 && index < static_cast<int>(touches.size()) && "Input::GetTouch: index out of range");
    // With asserts compiled out, a bad index yields a default Touch, whose phase is Began.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return InputSystem::Tracker().Touches();
}

} // namespace engine
