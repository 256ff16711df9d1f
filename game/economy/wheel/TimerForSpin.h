#pragma once
// The wheel's free-spin timer and its status line. The stamp under "TIMER_KEY" is when the
// current free-spin interval began: written (and flushed) whenever it changes, that is when a
// free spin is taken and when the running timer first finds no stamp, as UTC in ISO 8601 with its offset
// ("2026-01-01T12:00:00+00:00"), so a change of locale or time zone reads it back the same.
// A stamp that does not read (an older text form, damage) starts a new interval now: the free
// spin is not due, and the log says why. While the interval runs the spin button is locked and
// the status line counts down; when it ends the button opens. Any failure while counting keeps
// the button locked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TimerForSpin : public engine::Component {
    MS_COMPONENT(TimerForSpin)
  public:
    static inline const std::string TIMER_KEY = "TIMER_KEY";
    static constexpr double kDefaultInterval = 60.0;

    // [SECTION] Scene data
    /// The status line under the wheel.
    engine::Ref<engine::Text> timerText;
    /// Hours, minutes, seconds of the free-spin interval.
    std::vector<float> time{0, 30, 0};

    // [SECTION] State (seconds)
    static inline double nextFreeTurn = kDefaultInterval;
    double remainingTime = 0;
    /// UTC seconds when the current interval began.
    double timeStamp = 0;

    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    /// Reads the interval and the stored stamp.
    void ResetTime();
    /// The free spin is due: the button opens and the timer stops.
    void ActivateFreeSpin();
    /// A free spin was taken: the next interval begins now.
    void StartInterval();

    /// "2026-01-01T12:00:00+00:00" for UTC seconds.
    [[nodiscard]] static std::string FormatStamp(double utcSeconds);
    /// UTC seconds of an ISO 8601 date-time with "Z" or a "+hh:mm" / "-hh:mm" offset; nothing
    /// for any other text.
    [[nodiscard]] static std::optional<double> ParseStamp(std::string_view text);
    /// "Next Free Spin: h:mm:ss" of a remaining time, counting started seconds.
    [[nodiscard]] static std::string CountdownText(double seconds);

  private:
    void StoreStamp();
    void SetStatus(const std::string& text);
};

} // namespace game
