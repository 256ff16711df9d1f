#pragma once
// AnimationSystem: the animation layer of one runtime. Install() adds it as a service and as one
// system of the Animation phase, which each frame runs, in this order:
//   1. tweens (game or real time each),
//   2. enabled Animators, in the order they were enabled (pose, clip events, IK pass),
//   3. enabled ClipPlayers.
// A step whose time is 0 (time scale 0 in game time) is skipped, so stopped animators and
// players neither move nor change state. It also owns the clip/controller library and the list of
// clip-event dispatchers.

#include "engine/anim/AnimationEventDispatcher.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/Ref.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class Animator;
class ClipPlayer;
class Component;

class AnimationSystem {
  public:
    /// `animDirectory` empty: AnimationLibrary::DefaultDirectory().
    explicit AnimationSystem(std::string animDirectory = {});

    /// Installs once per runtime and returns the (existing) system.
    static AnimationSystem& Install(Runtime& rt, std::string animDirectory = {});
    static AnimationSystem* Of(Runtime& rt);
    /// The current runtime's system, or nullptr.
    static AnimationSystem* Current();
    /// The current system's library, or a process-wide one when none is installed.
    static AnimationLibrary& LibraryOrFallback();

    [[nodiscard]] AnimationLibrary& Library() { return library_; }
    [[nodiscard]] TweenRunner& Tweens() { return tweens_; }

    /// Asked before the ones added earlier; the registry's (RegistryEventDispatcher) comes last.
    void AddEventDispatcher(std::shared_ptr<AnimationEventDispatcher> dispatcher);
    /// Calls the event's function on every component of `source`'s object that has it. Logs one
    /// warning per function name (kept in `warned`) when none has.
    static void DeliverEvent(Component& source, const AnimationClip& clip, const AnimationEvent& event,
                             std::set<std::string>& warned);

    // [SECTION] Engine side
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);
    /// One frame: tweens, then animators, then clip players.
    void RunFrame(float scaledDt, float unscaledDt);
    [[nodiscard]] int AnimatorCount() const;

  private:
    AnimationLibrary library_;
    TweenRunner tweens_;
    std::vector<std::shared_ptr<AnimationEventDispatcher>> dispatchers_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> players_;
    int running_ = 0;
};

} // namespace engine
