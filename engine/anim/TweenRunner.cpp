/*
 * Owns the running tweens and moves them forward once per Update: wait out the delay, begin, apply
 * the eased progress, then finish or loop. Callbacks may add or kill tweens while that loop runs,
 * so an ended entry is only marked dead, and Compact erases it once no Update is in progress.
 * Lookups skip dead entries, so an ended tween's id stops matching at once.
 */
#include "engine/anim/TweenRunner.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Ids are unique across runtimes, so a stale id never names another runtime's tween.
TweenId g_nextId = 1;
} // namespace

TweenId TweenRunner::Add(SceneObject* target, BeginFn begin, ApplyFn apply, const TweenSettings& settings,
                         std::string property) {
    // A new tween replaces live ones with the same property and owner; value tweens have no owner
    // and match by key. Ids are collected first because Kill can erase from entries_, which would
    // break the loop over it.
    if (!property.empty()) {
        std::vector<TweenId> replaced;
        for (const auto& e : entries_)
            if (!e->dead && e->property == property && e->owner.Get() == target) replaced.push_back(e->id);
        for (TweenId id : replaced)
            Kill(id);
    }
    auto e = std::make_unique<Entry>();
    e->property = std::move(property);
    e->owner = target;
    e->id = g_nextId++;
    e->target = target;
    // Tells a tween that never had a target from one whose target was destroyed, as both read as
    // null.
    e->hasTarget = target != nullptr;
    e->begin = std::move(begin);
    e->apply = std::move(apply);
    e->settings = settings;
    e->delayLeft = settings.delay;
    const TweenId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

TweenRunner::Entry* TweenRunner::Find(TweenId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

const TweenRunner::Entry* TweenRunner::Find(TweenId id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

// Runs the begin callback once, so the start value is read when the delay is over, or earlier if
// Kill completes a tween still waiting. Returns false if the target is gone.
bool TweenRunner::Begin(Entry& e) {
    if (e.begun) return true;
    SceneObject* t = e.target.Get();
    if (e.hasTarget && !t) {
        e.dead = true;
        return false;
    }
    e.begun = true;
    if (e.begin) e.begin(t);
    return true;
}

void TweenRunner::Apply(Entry& e, float progress) {
    SceneObject* t = e.target.Get();
    if (e.hasTarget && !t) {
        e.dead = true;
        return;
    }
    // Odd iterations run in reverse with yoyo: progress 0.25 is applied as 0.75. Reversing before
    // the ease makes the way back retrace the same curve.
    const bool backwards = e.settings.yoyo && (e.iteration % 2 == 1);
    const float p = backwards ? 1 - progress : progress;
    if (!e.apply) return;
    // A throwing setter ends its own tween, not the whole animation phase.
    if (!GuardedCall({}, "tween setter", [&] { e.apply(t, EaseValue(e.settings.ease, p)); })) e.dead = true;
}

void TweenRunner::Finish(Entry& e, bool callComplete) {
    // Marked dead before the callback, so code inside it already sees this tween as ended.
    e.dead = true;
    if (!callComplete || !e.onComplete) return;
    auto fn = std::move(e.onComplete);
    GuardedCall({}, "tween on-complete", fn);
}

void TweenRunner::Update(float scaledDt, float unscaledDt) {
    // Holds off Compact, which would shift entries under the index loop. As a counter it also
    // covers a nested Update.
    ++updating_;
    // By index over the count at the start: tweens added by callbacks start next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Entries are allocated one by one, so this reference survives when a callback's Add makes
        // the vector grow.
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (e.hasTarget && !e.target) {
            e.dead = true; // its object is gone: end without a word
            continue;
        }
        float dt = e.settings.unscaled ? unscaledDt : scaledDt;
        if (e.delayLeft > 0) {
            if (dt < e.delayLeft) {
                e.delayLeft -= dt;
                continue;
            }
            // Time beyond the delay goes to the movement: with 0.1 left and a step of 0.25, the
            // tween starts 0.15 in.
            dt -= e.delayLeft;
            e.delayLeft = 0;
        }
        if (!Begin(e)) continue;
        const float duration = e.settings.duration;
        e.elapsed += dt;
        // Whole iterations finished this frame (several when the duration is shorter than a frame).
        while (!e.dead && e.elapsed >= duration) {
            // Each iteration shows its exact end value, even when a long frame jumps past it.
            Apply(e, 1.0f);
            if (e.dead) break;
            const bool endless = e.settings.loops < 0;
            // With loops = 2, duration 0.2 and 0.5 elapsed, the first pass leaves 0.3 and goes on
            // to iteration 1, and the second pass finishes. The rest of the time is dropped.
            if (!endless && e.iteration + 1 >= std::max(1, e.settings.loops)) {
                Finish(e, true);
                break;
            }
            ++e.iteration;
            // Carrying the remainder over keeps loops from drifting with the frame rate.
            e.elapsed = duration > 0 ? e.elapsed - duration : 0;
            if (duration <= 0) break; // an endless zero-length tween advances one iteration a frame
        }
        if (!e.dead && e.elapsed < duration) Apply(e, duration > 0 ? e.elapsed / duration : 1.0f);
    }
    --updating_;
    Compact();
}

bool TweenRunner::Kill(TweenId id, bool complete) {
    Entry* e = Find(id);
    if (!e) return false;
    // Completing needs a start value, so a tween still in its delay begins here first.
    if (complete && Begin(*e)) {
        // Jump to the last iteration, whose direction decides where a yoyo ends: with loops = 2
        // that is iteration 1, played backwards, so the value lands on its start.
        if (e->settings.yoyo && e->settings.loops > 0) e->iteration = e->settings.loops - 1;
        Apply(*e, 1.0f);
    }
    // No on-complete if the target was gone or the setter threw.
    Finish(*e, complete && !e->dead);
    e->dead = true;
    Compact();
    return true;
}

int TweenRunner::Kill(const SceneObject& target, bool complete) {
    // Collected first, since each Kill may erase entries.
    std::vector<TweenId> ids;
    for (const auto& e : entries_)
        if (!e->dead && e->hasTarget && e->target.Get() == &target) ids.push_back(e->id);
    for (TweenId id : ids)
        Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenRunner::KillAll() {
    int n = 0;
    for (auto& e : entries_)
        if (!e->dead) {
            // Marked directly, so no final value is applied and no on-complete runs.
            e->dead = true;
            ++n;
        }
    Compact();
    return n;
}

bool TweenRunner::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

bool TweenRunner::IsTweening(const SceneObject& target) const {
    for (const auto& e : entries_)
        if (!e->dead && e->hasTarget && e->target.Get() == &target) return true;
    return false;
}

// Leaves out tweens whose object is gone but which Update has not marked dead yet.
int TweenRunner::ActiveCount() const {
    int n = 0;
    for (const auto& e : entries_)
        if (!e->dead && (!e->hasTarget || e->target)) ++n;
    return n;
}

bool TweenRunner::SetEase(TweenId id, Ease ease) {
    Entry* e = Find(id);
    if (e) e->settings.ease = ease;
    return e != nullptr;
}

bool TweenRunner::SetDelay(TweenId id, float seconds) {
    Entry* e = Find(id);
    if (!e || e->begun) return false; // too late once it has started moving
    // Restarts the wait at the full new delay; time already waited does not count.
    e->settings.delay = e->delayLeft = std::max(0.0f, seconds);
    return true;
}

bool TweenRunner::SetUnscaled(TweenId id, bool unscaled) {
    Entry* e = Find(id);
    if (e) e->settings.unscaled = unscaled;
    return e != nullptr;
}

bool TweenRunner::SetLoops(TweenId id, int loops, bool yoyo) {
    Entry* e = Find(id);
    if (!e) return false;
    // Zero is taken as one run; a negative count loops endlessly.
    e->settings.loops = loops == 0 ? 1 : loops;
    e->settings.yoyo = yoyo;
    return true;
}

bool TweenRunner::SetOnComplete(TweenId id, std::function<void()> fn) {
    Entry* e = Find(id);
    if (e) e->onComplete = std::move(fn);
    return e != nullptr;
}

bool TweenRunner::SetTarget(TweenId id, SceneObject* target) {
    Entry* e = Find(id);
    if (!e) return false;
    // The owner stays as it was at creation, so replacement by property does not follow the new
    // target. Passing null leaves a tween tied to no object.
    e->target = target;
    e->hasTarget = target != nullptr;
    return true;
}

void TweenRunner::Compact() {
    // Update calls this again once its loop is over, so entries that died meanwhile go then.
    if (updating_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

} // namespace engine
