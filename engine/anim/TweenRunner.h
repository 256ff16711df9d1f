#pragma once
// TweenRunner: the running tweens of one runtime, advanced once per frame by the
// AnimationSystem (Animation phase, before the animators). A tween waits its delay, then eases
// from the value its target has at that moment to its end value; finishing calls its on-complete.
// A tween whose target object is destroyed ends silently. A tween added with a property key
// ends the live tweens of the same key on the same target (null for value tweens) without
// their on-complete: two tweens never fight over one property. Game code uses Tween.h.

#include "engine/anim/TweenEase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using TweenId = uint64_t;

struct TweenSettings {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    /// Real time instead of game time: runs on while the time scale is 0.
    bool unscaled = false;
    /// Iterations in all (-1: endless); yoyo plays every other iteration backwards.
    int loops = 1;
    bool yoyo = false;
};

class TweenRunner {
  public:
    /// Called once when the delay is over (to read start values), then with each eased factor.
    using BeginFn = std::function<void(SceneObject* target)>;
    using ApplyFn = std::function<void(SceneObject* target, float eased)>;

    /// `target` may be null (value tweens); a non-null target that dies ends the tween silently.
    /// A non-empty `property` replaces the live tweens with that property on the same target.
    TweenId Add(SceneObject* target, BeginFn begin, ApplyFn apply, const TweenSettings& settings,
                std::string property = {});
    /// Advances every tween by the frame's scaled or unscaled seconds.
    void Update(float scaledDt, float unscaledDt);

    /// Ends a tween; `complete` jumps it to its end value and calls its on-complete first.
    bool Kill(TweenId id, bool complete = false);
    /// Ends every tween on `target`; returns how many.
    int Kill(const SceneObject& target, bool complete = false);
    int KillAll();
    [[nodiscard]] bool IsActive(TweenId id) const;
    [[nodiscard]] bool IsTweening(const SceneObject& target) const;
    [[nodiscard]] int ActiveCount() const;

    // Settings of a live tween (before or while it runs); false when it has ended.
    bool SetEase(TweenId id, Ease ease);
    bool SetDelay(TweenId id, float seconds);
    bool SetUnscaled(TweenId id, bool unscaled);
    bool SetLoops(TweenId id, int loops, bool yoyo);
    bool SetOnComplete(TweenId id, std::function<void()> fn);
    /// Ties a value tween's life to `target`: it ends when the object dies and Kill(object) finds it.
    bool SetTarget(TweenId id, SceneObject* target);

  private:
    struct Entry {
        TweenId id = 0;
        Ref<SceneObject> target;
        bool hasTarget = false;
        std::string property;  // "" never replaces nor is replaced
        Ref<SceneObject> owner; // the target given to Add: the property's owner, kept by SetTarget
        BeginFn begin;
        ApplyFn apply;
        std::function<void()> onComplete;
        TweenSettings settings;
        float delayLeft = 0;
        float elapsed = 0;
        int iteration = 0;
        bool begun = false;
        bool dead = false;
    };
    Entry* Find(TweenId id);
    const Entry* Find(TweenId id) const;
    /// False when the target died (the tween is then dead).
    bool Begin(Entry& e);
    void Apply(Entry& e, float progress);
    void Finish(Entry& e, bool callComplete);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int updating_ = 0;
};

} // namespace engine
