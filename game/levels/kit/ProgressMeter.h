#pragma once
// The progress meter as a model: one number from 0 to 1 that pickups and obstacles move and that
// each level type reads at its finish. It only accumulates and tells; the HUD's slider shows it
// (ProgressSliderController) and the level decides what the value means.
//
//   meter.Add(+0.3f);                                  // clamped to 0..1
//   engine::Connection c = meter.Changed.Connect([](float before, float after) { ... });

#include "engine/core/Signal.h"

namespace game {

class ProgressMeter {
  public:
    static constexpr float kMin = 0.0f;
    static constexpr float kMax = 1.0f;
    /// Meter values are sums of steps like 0.1: a value this close to a bound counts as on it.
    static constexpr float kTolerance = 1e-4f;

    /// Whether `value` is at or above `threshold`, within kTolerance.
    [[nodiscard]] static constexpr bool Reaches(float value, float threshold) { return value + kTolerance >= threshold; }

    ProgressMeter() = default;
    /// Starts at `start` (clamped), telling nobody.
    explicit ProgressMeter(float start);

    [[nodiscard]] float Value() const { return value_; }
    /// Adds `delta`, keeps the value within 0..1 and tells the listeners (also when it did not
    /// move: a pickup at the full meter is still a change to show). Returns the new value.
    float Add(float delta);
    /// Sets the value (clamped) and tells the listeners.
    void Set(float value);

    /// (value before, value after) of every Add and Set.
    engine::CopyableSignal<float, float> Changed{"meter listener"};

  private:
    float value_ = kMin;
};

} // namespace game
