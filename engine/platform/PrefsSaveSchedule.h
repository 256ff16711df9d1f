#pragma once
// When a changed prefs store saves on its own: a countdown that starts at the first change not yet
// handed to a save, so no change waits longer than the delay however often values keep changing.

namespace engine {

class PrefsSaveSchedule {
  public:
    static constexpr double kDefaultDelaySeconds = 1.0;

    /// A schedule that saves `delaySeconds` after the first unsaved change.
    explicit PrefsSaveSchedule(double delaySeconds = kDefaultDelaySeconds) : delaySeconds_(delaySeconds) {}

    /// Records a change; starts the countdown unless one is already running.
    void MarkChanged();
    /// Advances the countdown by real seconds; true once when it has run out (the caller saves).
    bool Advance(double realSeconds);
    /// Stops the countdown because a save now covers every change.
    void Cancel();
    /// Whether a change is waiting for the countdown.
    [[nodiscard]] bool Pending() const { return pending_; }

  private:
    double delaySeconds_;
    double elapsed_ = 0.0;
    bool pending_ = false;
};

} // namespace engine
