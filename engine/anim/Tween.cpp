/*
 * Turns tween requests into entries of the current runtime's TweenRunner and forwards handle calls
 * to it by id. A factory function hands the runner an optional begin callback, which stores the
 * start value, and an apply callback, which sets the value for an eased factor; the runner decides
 * when to call them. If no AnimationSystem is current, the factories log an error and return an
 * empty handle.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {
// For creating tweens, where a missing system means the request is lost and deserves an error.
TweenRunner* Runner() {
    if (AnimationSystem* s = AnimationSystem::Current()) return &s->Tweens();
    Log::Error("Tween: no AnimationSystem installed in this runtime (AnimationSystem::Install)");
    return nullptr;
}

// For queries, setters and kills, which may well come after the runtime has ended, so a missing
// system is not reported.
TweenRunner* RunnerQuiet() {
    AnimationSystem* s = AnimationSystem::Current();
    return s ? &s->Tweens() : nullptr;
}

// At 1 the target itself is returned, since a + (b - a) can differ from b by rounding.
Vec3 LerpVec(Vec3 a, Vec3 b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}

/// Slerp that extrapolates for eased factors outside 0..1 (back and elastic eases).
Quat SlerpUnclamped(Quat a, Quat b, float t) {
    if (t == 1.0f) return b;
    // The turn that leads from a to b, seen from a, so that a * d gives b.
    Quat d = a.Inverse() * b;
    // A quaternion and its negative are the same rotation; the one with w >= 0 turns by at most
    // 180 degrees, so a 270 degree turn runs as 90 the other way.
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    const float w = Clamp(d.w, -1.0f, 1.0f);
    // w is the cosine of half the angle: w = 0.7071 gives acos 45 degrees, so a 90 degree turn.
    // Scaling that angle by t also works beyond 0..1.
    const float angle = 2.0f * std::acos(w) * kRad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1 - w * w));
    // With almost no turn the axis would come from a division by nearly zero.
    if (s < 1e-6f) return a;
    return (a * Quat::AngleAxis(angle * t, {d.x / s, d.y / s, d.z / s})).Normalized();
}

template <class Get, class Set>
TweenHandle VecTween(SceneObject* object, Vec3 target, float seconds, const char* property, Get get, Set set) {
    if (!object) {
        Log::Warning("Tween: no object to move");
        return {};
    }
    TweenRunner* r = Runner();
    if (!r) return {};
    // The start value is not known yet: the begin callback fills it in when the tween starts and
    // the apply callback reads it, so both must hold the same object.
    auto from = std::make_shared<Vec3>();
    TweenSettings s;
    s.duration = std::max(0.0f, seconds);
    return TweenHandle(r->Add(
        object, [from, get](SceneObject* o) { *from = get(*o); },
        [from, target, set](SceneObject* o, float e) { set(*o, LerpVec(*from, target, e)); }, s, property));
}

template <class Get, class Set>
TweenHandle RotTween(SceneObject* object, Vec3 euler, float seconds, Get get, Set set) {
    // Local and world rotation both write the one rotation of the object.
    const char* property = "rotation";
    if (!object) {
        Log::Warning("Tween: no object to rotate");
        return {};
    }
    TweenRunner* r = Runner();
    if (!r) return {};
    auto from = std::make_shared<Quat>();
    // As a quaternion the target is an orientation, not an amount of turning: 370 degrees ends
    // like 10, and a full spin does not move at all.
    const Quat target = Quat::Euler(euler);
    TweenSettings s;
    s.duration = std::max(0.0f, seconds);
    return TweenHandle(r->Add(
        object, [from, get](SceneObject* o) { *from = get(*o); },
        [from, target, set](SceneObject* o, float e) { set(*o, SlerpUnclamped(*from, target, e)); }, s,
        property));
}
} // namespace

// [SECTION] TweenHandle

bool TweenHandle::IsActive() const {
    TweenRunner* r = RunnerQuiet();
    return r && r->IsActive(id_);
}

// An empty handle has id 0, which matches no entry because ids start at 1, so chaining setters
// onto a failed creation does nothing.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRunner* r = RunnerQuiet()) r->SetEase(id_, ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRunner* r = RunnerQuiet()) r->SetDelay(id_, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenRunner* r = RunnerQuiet()) r->SetUnscaled(id_, unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (TweenRunner* r = RunnerQuiet()) r->SetLoops(id_, loops, yoyo);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenRunner* r = RunnerQuiet()) r->SetOnComplete(id_, std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::SetTarget(SceneObject* target) {
    if (TweenRunner* r = RunnerQuiet()) r->SetTarget(id_, target);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenRunner* r = RunnerQuiet()) r->Kill(id_, complete);
}

// [SECTION] Tween

TweenHandle Tween::MoveLocal(SceneObject* object, Vec3 localTarget, float seconds) {
    return VecTween(
        object, localTarget, seconds, "position", [](SceneObject& o) { return o.LocalPosition(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
}

// Start and target are both world positions, so the object heads for the same world point even if
// its parent moves meanwhile.
TweenHandle Tween::Move(SceneObject* object, Vec3 worldTarget, float seconds) {
    return VecTween(
        object, worldTarget, seconds, "position", [](SceneObject& o) { return o.Position(); },
        [](SceneObject& o, Vec3 v) { o.SetPosition(v); });
}

TweenHandle Tween::Scale(SceneObject* object, Vec3 localScaleTarget, float seconds) {
    return VecTween(
        object, localScaleTarget, seconds, "scale", [](SceneObject& o) { return o.LocalScale(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
}

TweenHandle Tween::RotateLocal(SceneObject* object, Vec3 localEulerTarget, float seconds) {
    return RotTween(
        object, localEulerTarget, seconds, [](SceneObject& o) { return o.LocalRotation(); },
        [](SceneObject& o, Quat q) { o.SetLocalRotation(q); });
}

TweenHandle Tween::Rotate(SceneObject* object, Vec3 worldEulerTarget, float seconds) {
    return RotTween(
        object, worldEulerTarget, seconds, [](SceneObject& o) { return o.Rotation(); },
        [](SceneObject& o, Quat q) { o.SetRotation(q); });
}

TweenHandle Tween::Float(float from, float to, float seconds, std::function<void(float)> setter) {
    return Float(from, to, seconds, std::move(setter), {});
}

TweenHandle Tween::Float(float from, float to, float seconds, std::function<void(float)> setter,
                         std::string_view key) {
    TweenRunner* r = Runner();
    if (!r) return {};
    TweenSettings s;
    s.duration = std::max(0.0f, seconds);
    return TweenHandle(r->Add(
        nullptr, {},
        [from, to, setter = std::move(setter)](SceneObject*, float e) {
            // Without a setter the tween still runs its time and reaches its on-complete. At 1 the
            // exact end value is passed on.
            if (setter) setter(e == 1.0f ? to : from + (to - from) * e);
        },
        // Apart from the object properties, so a key "position" names no object's position.
        s, key.empty() ? std::string() : "value:" + std::string(key)));
}

TweenHandle Tween::Call(float seconds, std::function<void()> fn) {
    TweenRunner* r = Runner();
    if (!r) return {};
    TweenSettings s;
    s.duration = std::max(0.0f, seconds);
    s.ease = Ease::Linear;
    // Nothing to begin or apply, so only the duration counts, and `fn` runs as the on-complete. It
    // is therefore dropped by a Kill without `complete`, and replaced by calling OnComplete on the
    // returned handle.
    TweenHandle h(r->Add(nullptr, {}, {}, s));
    h.OnComplete(std::move(fn));
    return h;
}

bool Tween::Kill(TweenId id, bool complete) {
    TweenRunner* r = RunnerQuiet();
    return r && r->Kill(id, complete);
}

// A null object has no tweens and gives 0; value tweens without a target are not found this way.
int Tween::Kill(SceneObject* object, bool complete) {
    TweenRunner* r = RunnerQuiet();
    return r && object ? r->Kill(*object, complete) : 0;
}

int Tween::KillAll() {
    TweenRunner* r = RunnerQuiet();
    return r ? r->KillAll() : 0;
}

bool Tween::IsTweening(SceneObject* object) {
    TweenRunner* r = RunnerQuiet();
    return r && object && r->IsTweening(*object);
}

} // namespace engine
