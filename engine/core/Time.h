#pragma once
// The three clocks, read by game code through these static accessors. The runtime samples them
// once per frame, so every reader in a frame sees the same values.
//   game time:  scaled by the time scale (0 stops it); DeltaTime() is the scaled frame time
//   real time:  unscaled, seconds since start; UnscaledDeltaTime() is the real frame time
//   wall clock: milliseconds, for delay sequences; the calendar date-time for timers
// Headless runs advance all three by a fixed frame time, so a run is reproducible.

#include <cstdint>

namespace engine {

struct TimeState {
    double gameTime = 0;
    double realTime = 0;
    double wallClockMs = 0;
    /// Seconds since the Unix epoch (UTC) at realTime 0; the calendar clock is this + realTime.
    double epochAtStart = 0;
    /// Local offset from UTC in seconds, for local date-times.
    int utcOffsetSeconds = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// Longest frame time that counts: a long gap (background, a long advertisement) is clamped.
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxPhysicsStepsPerFrame = 8;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    bool screenSleepAllowed = true;
};

class Time {
  public:
    /// Scaled frame time; the fixed step inside FixedUpdate.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game time since start (scaled).
    static double GameTime();
    /// Real time since start (unscaled).
    static double RealTime();
    static double WallClockMs();
    /// Calendar time now, seconds since the Unix epoch in UTC, and in local time.
    static double UtcNowSeconds();
    static double LocalNowSeconds();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void SetScreenSleepAllowed(bool allowed);

    /// The current runtime's state (tests and the engine).
    static TimeState& State();
};

} // namespace engine
