/*
 * Drives the animation of a runtime from one call per frame and routes clip events to components.
 * Install registers a callback that passes the scaled and unscaled frame times to RunFrame, which
 * updates the tweens and then evaluates the registered animators and players. Code run by those
 * evaluations may add or remove entries, so running_ makes Remove empty a slot instead of erasing
 * it, and the lists are compacted once the outermost frame ends. DeliverEvent is static and works
 * without an installed system.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/RegistryEventDispatcher.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps an item from being evaluated twice in a frame. One that is removed and added again goes to
// the end of the list and so changes its turn.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void Forget(std::vector<Ref<T>>& list, T& item, bool running) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Get() != &item) continue;
        // While the frame walks the list, empty the slot; it is dropped afterwards.
        if (running)
            it->Reset();
        else
            list.erase(it);
        return;
    }
}

// Keeps the order of the remaining entries, on which the evaluation order rests.
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
} // namespace

AnimationSystem::AnimationSystem(std::string animDirectory) : library_(std::move(animDirectory)) {
    dispatchers_.push_back(std::make_shared<RegistryEventDispatcher>());
}

AnimationSystem& AnimationSystem::Install(Runtime& rt, std::string animDirectory) {
    // A second call returns the first system and ignores its animDirectory.
    if (AnimationSystem* existing = Of(rt)) return *existing;
    auto system = std::make_shared<AnimationSystem>(std::move(animDirectory));
    AnimationSystem* raw = system.get();
    rt.SetService<AnimationSystem>(system);
    // The callback holds a plain pointer, so it relies on the runtime keeping the service for as
    // long as it runs this system.
    rt.AddSystem(SystemPhase::Animation, "animation",
                 [raw] { raw->RunFrame(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    return *raw;
}

AnimationSystem* AnimationSystem::Of(Runtime& rt) {
    return rt.GetService<AnimationSystem>();
}

AnimationSystem* AnimationSystem::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? Of(*rt) : nullptr;
}

AnimationLibrary& AnimationSystem::LibraryOrFallback() {
    AnimationSystem* s = Current();
    // The fallback is a separate cache: a clip added to it is not visible in an installed system's
    // library, nor the other way round.
    return s ? s->Library() : AnimationLibrary::Fallback();
}

void AnimationSystem::AddEventDispatcher(std::shared_ptr<AnimationEventDispatcher> dispatcher) {
    // Inserting at the front makes the newest go first: adding A and then B gives B, A, registry.
    if (dispatcher) dispatchers_.insert(dispatchers_.begin(), std::move(dispatcher));
}

void AnimationSystem::DeliverEvent(Component& source, const AnimationClip& clip, const AnimationEvent& event,
                                   std::set<std::string>& warned) {
    SceneObject& object = source.GetObject();
    AnimationSystem* system = Current();
    bool handled = false;
    // By index over the count at the start: a receiver may add components.
    const auto& comps = object.Components();
    const size_t n = comps.size();
    // The second test covers a receiver that shrinks the list during the loop.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsDestroyed()) continue;
        GuardedCall(c->TypeName(), event.function, [&] {
            if (!system) {
                static RegistryEventDispatcher registry;
                // Dispatch stands left of || so that it is still called once an earlier component
                // has handled the event.
                handled = registry.Dispatch(*c, event.function, event.arg) || handled;
                return;
            }
            for (const auto& d : system->dispatchers_)
                if (d->Dispatch(*c, event.function, event.arg)) {
                    handled = true;
                    // Leaves only the lambda: the first dispatcher that accepts ends the search
                    // for this component, and the next component is still asked.
                    return;
                }
        });
    }
    // The caller owns warned, so the warning comes once per function name for the life of that
    // set, even if different clips use the name.
    if (!handled && warned.insert("event:" + event.function).second)
        Log::Warningf("'{}': clip '{}' event '{}' has no receiver on its components", object.name, clip.name,
                      event.function);
}

void AnimationSystem::Add(Animator& animator) {
    AddUnique(animators_, animator);
}

void AnimationSystem::Remove(Animator& animator) {
    Forget(animators_, animator, running_ > 0);
}

void AnimationSystem::Add(ClipPlayer& player) {
    AddUnique(players_, player);
}

void AnimationSystem::Remove(ClipPlayer& player) {
    Forget(players_, player, running_ > 0);
}

int AnimationSystem::AnimatorCount() const {
    int n = 0;
    // Slots emptied during a frame stay in the list until it ends, so size() could count too many.
    for (const auto& a : animators_)
        if (a) ++n;
    return n;
}

void AnimationSystem::RunFrame(float scaledDt, float unscaledDt) {
    tweens_.Update(scaledDt, unscaledDt);
    // A counter rather than a flag, so a nested RunFrame does not compact the lists while the
    // outer one is still indexing them.
    ++running_;
    // By index over the count at the start: animators enabled by an event wait for next frame.
    const size_t na = animators_.size();
    for (size_t i = 0; i < na; ++i) {
        Animator* a = animators_[i].Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        // With a time scale of 0 and a real step of 0.016, an UnscaledTime animator advances by
        // 0.016 while the others get 0 and are skipped.
        const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt;
        if (dt > 0) a->Evaluate(dt);
    }
    // Read only after the animators have run, so a player added by one of their events already
    // plays in this frame.
    const size_t np = players_.size();
    for (size_t i = 0; i < np; ++i) {
        ClipPlayer* p = players_[i].Get();
        if (!p || !p->IsActiveAndEnabled()) continue;
        const float dt = p->unscaledTime ? unscaledDt : scaledDt;
        if (dt > 0) p->Evaluate(dt);
    }
    --running_;
    if (running_ == 0) {
        Compact(animators_);
        Compact(players_);
    }
}

} // namespace engine
