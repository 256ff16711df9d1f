#pragma once
// TweenHandle: what Tween's factory functions return, for chaining settings:
//
//   Tween::MoveLocal(panel, {0, 0, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([&] { ... });
//
// It holds only the id and looks the tween up in the current runtime, so keeping one after the
// tween ended (or the runtime is gone) is harmless: every setter is then a no-op.

#include "engine/anim/TweenEase.h"
#include "engine/anim/TweenRunner.h"

#include <functional>

namespace engine {

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    [[nodiscard]] TweenId Id() const { return id_; }
    [[nodiscard]] bool IsValid() const { return id_ != 0; }
    /// Not finished, not killed, and its target alive.
    [[nodiscard]] bool IsActive() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// Real time: runs on while the game's time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Iterations in all (-1: endless); yoyo plays every other one backwards.
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    TweenHandle& OnComplete(std::function<void()> fn);
    /// Ties a value tween to an object: it ends with it and Tween::Kill(object) finds it.
    TweenHandle& SetTarget(SceneObject* target);
    void Kill(bool complete = false);

  private:
    TweenId id_ = 0;
};

} // namespace engine
