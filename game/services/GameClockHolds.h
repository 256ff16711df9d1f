#pragma once
// Who is holding the game clock stopped. The rating prompt and the offline panel both stop the
// game; each takes its own hold and releases only that one, and the time scale is 0 while any
// hold remains. Without this, a successful connectivity poll would restart the game behind an
// open rating prompt, and closing the prompt while offline would run the game behind the
// offline panel.
//
//   GameClockHolds::Hold(ClockHolder::RatingPrompt);     // time scale 0
//   GameClockHolds::Release(ClockHolder::RatingPrompt);  // time scale 1 unless someone else holds

#include <cstdint>

namespace game {

enum class ClockHolder : std::int32_t {
    RatingPrompt = 0,
    OfflinePanel = 1,
};

class GameClockHolds {
  public:
    /// Takes `who`'s hold (idempotent) and stops the clock.
    static void Hold(ClockHolder who);
    /// Drops `who`'s hold (idempotent); the clock runs again (time scale 1) when none is left.
    static void Release(ClockHolder who);
    /// Sets the time scale from the holds: 0 while any is taken, else 1. For code that used to
    /// write 1 outright (a screen resetting the clock when it opens).
    static void Apply();
    [[nodiscard]] static bool IsHeld();
    [[nodiscard]] static bool IsHeldBy(ClockHolder who);

    /// One bit per ClockHolder.
    static inline int holders = 0;
};

} // namespace game
