/*
 * Connects a component to the engine around it: enabling goes to Lifecycle, while sequences and
 * delayed calls go to the current Runtime's scheduler with this component as their owner. Without
 * a current runtime nothing is started or stopped, and the queries answer false. The rest turns
 * exceptions from game code into log lines and raw type names into short ones, which TypeName and
 * the missing-reference error both use.
 */
#include "engine/core/Component.h"
#include "engine/core/Guard.h"

#include "engine/core/LifecycleInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Only the enabled flag is carried over here. The object pointer, the hook progress and the list
// flags start from their defaults, so a copy is unattached and has not yet awoken.
Component::Component(const Component& other) : Handled(other), enabled_(other.enabled_) {}

Component::~Component() {
    // Freed while still enabled (a tree dropped without its hooks): out of the lists anyway.
    if (inComponentLists_)
        if (Runtime* rt = Runtime::CurrentOrNull()) Lifecycle::LeaveComponentLists(*rt, *this);
}

const char* Component::TypeName() const {
    // Types without MS_COMPONENT: the demangled name, kept per type.
    static std::unordered_map<std::type_index, std::string> names;
    // typeid gives the most derived type. The returned pointer outlives the call because the map
    // keeps its nodes in place when it grows and a stored name is not changed again.
    auto [it, added] = names.try_emplace(std::type_index(typeid(*this)));
    if (added) it->second = detail::Demangle(typeid(*this).name());
    return it->second.c_str();
}

std::unique_ptr<Component> Component::Clone() const {
    Log::Errorf("{} cannot be copied: its class lacks MS_COMPONENT", TypeName());
    return nullptr;
}

void Component::SetEnabled(bool on) {
    Lifecycle::SetComponentEnabled(*this, on);
}

// Reads the state left by the hooks, not the enabled_ flag: a component switched on under an
// inactive object still gives false.
bool Component::IsActiveAndEnabled() const {
    return enabledState_ && !IsDestroyed();
}

SequenceId Component::StartSequence(TimedSequence sequence, const std::string& name) {
    Runtime* rt = Runtime::CurrentOrNull();
    // object_ is tested before it is dereferenced. The component's own enabled flag is not looked
    // at, so a disabled one may start a sequence.
    if (!rt || IsDestroyed() || !object_ || !object_->ActiveInHierarchy() || !Lifecycle::IsLive(*object_)) {
        Log::Warningf("{}: sequence '{}' not started: its object is inactive", TypeName(), name);
        return 0;
    }
    return rt->Sequences().StartTimed(*this, std::move(sequence), name);
}

// The id alone selects the sequence, while the overload by name searches among those of this
// component.
void Component::StopSequence(SequenceId id) {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Sequences().Stop(id);
}

void Component::StopSequence(const std::string& name) {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Sequences().StopNamed(*this, name);
}

void Component::StopAllSequences() {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Sequences().StopAllTimed(*this);
}

bool Component::IsSequenceRunning(const std::string& name) const {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt && rt->Sequences().IsRunning(*this, name);
}

// Unlike StartSequence, this accepts an inactive object, and a refusal is silent.
void Component::StartDelaySequence(DelaySequence sequence) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt || IsDestroyed()) return;
    rt->Sequences().StartDelay(*this, std::move(sequence));
}

void Component::CallAfter(const std::string& name, float seconds, std::function<void()> fn) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt || IsDestroyed()) return;
    rt->Sequences().CallAfter(*this, name, seconds, std::move(fn));
}

void Component::CancelCallAfter(const std::string& name) {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Sequences().CancelCall(*this, name);
}

bool Component::IsCallPending(const std::string& name) const {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt && rt->Sequences().IsCallPending(*this, name);
}

void LogGameCodeFailure(std::string_view owner, std::string_view what, const std::exception_ptr& error) noexcept {
    try {
        std::string reason = "unknown exception";
        try {
            // Rethrowing is how the exception's type and text are reached. A null pointer skips it
            // and keeps the default reason.
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            // If this copy runs out of memory, the outer handler catches it; leaving a noexcept
            // function by exception would end the program.
            reason = e.what();
        } catch (...) {
        }
        if (owner.empty())
            Log::Errorf("{}: {}", what, reason);
        else
            Log::Errorf("{}.{}: {}", owner, what, reason);
    } catch (...) {
        // Out of memory while logging: the failure stays unlogged rather than escaping.
    }
}

void LogGameCodeFailure(const Component& owner, const char* what, const std::exception_ptr& error) noexcept {
    LogGameCodeFailure(owner.TypeName(), what, error);
}

std::string detail::Demangle(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangler's buffer comes from malloc, so it is copied here and then freed. On failure
    // the raw name is used, and freeing null does nothing.
    std::string s = (status == 0 && d) ? d : mangled;
    std::free(d);
    // The simple name: drop namespaces and template arguments' qualifiers at the front.
    size_t lt = s.find('<');
    // The search stops at the first '<', so engine::Pool<game::Coin> becomes Pool<game::Coin>;
    // searching the whole string would leave Coin>.
    size_t cut = s.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    if (cut != std::string::npos) s = s.substr(cut + 2);
    return s;
}

[[noreturn]] void detail::ThrowMissing(const char* typeName) {
    throw MissingReference("missing reference to a " + Demangle(typeName));
}

} // namespace engine
