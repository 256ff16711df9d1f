#pragma once
// Tween: timed movement of objects and values, run by the current runtime's AnimationSystem
// (installed with AnimationSystem::Install) in the Animation phase, in game time unless
// SetUnscaled(). Start values are read when the delay is over. The default ease is OutQuad.
// A new tween of an object's position (Move or MoveLocal), rotation or scale ends the one
// already running on that property of that object, at once and without its on-complete; a
// value tween given a key ends the running one with the same key.
//
//   Tween::Scale(button, {1.2f, 1.2f, 1.2f}, 0.2f).SetLoops(2, true);
//   Tween::Float(0, 1, 0.5f, [&](float a) { alpha = a; }).SetUnscaled();

#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string_view>

namespace engine {

class Tween {
  public:
    static TweenHandle MoveLocal(SceneObject* object, Vec3 localTarget, float seconds);
    static TweenHandle Move(SceneObject* object, Vec3 worldTarget, float seconds);
    /// To local Euler angles (degrees), along the shorter arc.
    static TweenHandle RotateLocal(SceneObject* object, Vec3 localEulerTarget, float seconds);
    static TweenHandle Rotate(SceneObject* object, Vec3 worldEulerTarget, float seconds);
    static TweenHandle Scale(SceneObject* object, Vec3 localScaleTarget, float seconds);
    static TweenHandle Float(float from, float to, float seconds, std::function<void(float)> setter);
    /// The same, replacing the running value tween with the same `key` (the setter's name:
    /// "hud.alpha"); an empty key replaces nothing.
    static TweenHandle Float(float from, float to, float seconds, std::function<void(float)> setter,
                             std::string_view key);
    /// Calls `fn` after `seconds` (a tween with nothing to move).
    static TweenHandle Call(float seconds, std::function<void()> fn);

    static bool Kill(TweenId id, bool complete = false);
    /// Ends every tween on `object`; returns how many.
    static int Kill(SceneObject* object, bool complete = false);
    static int KillAll();
    static bool IsTweening(SceneObject* object);
};

} // namespace engine
