/*
 * Holds one tracker and one observer for the whole process behind static calls. Sources post into
 * the tracker's queue, the installed step applies it, and readers get the result by const
 * reference.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"

#include <utility>

namespace engine {

namespace {
TouchTracker g_tracker;
std::function<void(const PointerEvent&)> g_observer;

// Marks a runtime as having the input step, kept as a service so it dies with the runtime.
struct InputInstalledTag {};
} // namespace

MS_STATIC_RESET(InputSystem, [] {
    g_tracker.Clear();
    g_observer = nullptr;
});

void InputSystem::Install(Runtime& runtime) {
    // A second step in the same frame would turn a Began touch Stationary before game code could
    // see it.
    if (IsInstalled(runtime)) return;
    runtime.SetService(std::make_shared<InputInstalledTag>());
    runtime.AddSystem(SystemPhase::Input, "input", [] { ApplyQueuedEvents(); });
}

bool InputSystem::IsInstalled(const Runtime& runtime) {
    return runtime.GetService<InputInstalledTag>() != nullptr;
}

void InputSystem::Post(const PointerEvent& event) {
    // The observer gets the event as posted, even if the tracker later finds it has no effect.
    if (g_observer) g_observer(event);
    g_tracker.Post(event);
}

void InputSystem::SetObserver(std::function<void(const PointerEvent&)> observer) {
    g_observer = std::move(observer);
}

void InputSystem::ApplyQueuedEvents() {
    g_tracker.ApplyFrame();
}

void InputSystem::Clear() {
    g_tracker.Clear();
}

const TouchTracker& InputSystem::Tracker() {
    return g_tracker;
}

} // namespace engine
