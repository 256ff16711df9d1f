#pragma once
// TouchTracker: turns queued pointer events into per-frame touches with phases. Pure logic with
// no clock and no globals, so the phase rules can be exercised directly.
//
// Each ApplyFrame():
//   - touches that were Ended or Canceled in the previous frame are removed (their ids freed);
//   - the others start the frame Stationary with a zero delta;
//   - queued events are applied in order: Down begins a touch, Move with a new position makes it
//     Moved (it stays Began in its first frame), Up / Cancel end it.
// A touch is never Began and Ended in the same frame: an Up (or anything after an Up) for a
// pointer whose touch began or ended in this frame waits in the queue for the next frame, so a
// tap that went down and up between two frames still shows a Began frame, then an Ended one.

#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class TouchTracker {
  public:
    void Post(const PointerEvent& event) { queue_.push_back(event); }
    void ApplyFrame();
    /// This frame's touches, ordered by fingerId.
    [[nodiscard]] const std::vector<Touch>& Touches() const { return touches_; }
    [[nodiscard]] const Touch* FindByFingerId(int fingerId) const;
    [[nodiscard]] size_t PendingCount() const { return queue_.size(); }
    void Clear();

  private:
    struct Slot {
        PointerSource source;
        int64_t sourceId;
        Touch touch;
        Vec2 frameStartPosition;
    };
    /// Applies one event; false when it has to wait for the next frame.
    bool Apply(const PointerEvent& e);
    Slot* FindSlot(PointerSource source, int64_t id);
    [[nodiscard]] bool FingerIdTaken(int fingerId) const;
    int AssignFingerId(const PointerEvent& e) const;

    std::vector<PointerEvent> queue_;
    std::vector<Slot> slots_;
    std::vector<Touch> touches_;
};

} // namespace engine
