/*
 * Runs the shared per-frame steering cycle. ReadTouches fills the input fields, Update turns the
 * distance between the current and previous positions into a Steer or CancelSteer call, and the
 * current position then becomes the next frame's baseline. The two touch readers are alternative
 * ways to fill those fields, and both reset the baseline when a finger starts steering, so landing
 * counts as no movement.
 */
#include "game/movement/SteerInputAdapter.h"

#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/TrackedTouches.h"
#include "game/movement/SteerController.h"

#include <vector>

namespace game {

// holdsTrackedTouches_ is left out on purpose. Copied as true, it would make
// HoldTrackedTouches(true) return early and a later false release an enable the copy never made.
SteerInputAdapter::SteerInputAdapter(const SteerInputAdapter& other)
    : engine::Component(other), m_InputSensitivity(other.m_InputSensitivity), m_HasInput(other.m_HasInput),
      m_InputPosition(other.m_InputPosition), m_PreviousInputPosition(other.m_PreviousInputPosition) {}

void SteerInputAdapter::Update() {
    if (!HasReceiver()) return;
    ReadTouches();
    if (m_HasInput) {
        const float dx = m_InputPosition.x - m_PreviousInputPosition.x;
        // With sensitivity 1.5, a 108 pixel move on a 1080 pixel wide screen gives 1.5 x 108 /
        // 1080 = 0.15.
        Steer(m_InputSensitivity * dx / static_cast<float>(engine::Screen::Width()));
    } else {
        CancelSteer();
    }
    // Without this step a finger that stops moving would have its last movement applied again
    // every frame.
    m_PreviousInputPosition = m_InputPosition;
}

bool SteerInputAdapter::HasReceiver() const { return SteerController::Instance() != nullptr; }

void SteerInputAdapter::Steer(float normalizedDeltaPosition) {
    if (SteerController* steer = SteerController::Instance()) steer->SetDeltaPosition(normalizedDeltaPosition);
}

void SteerInputAdapter::CancelSteer() {
    if (SteerController* steer = SteerController::Instance()) steer->CancelMovement();
}

void SteerInputAdapter::ReadSingleTrackedTouch() {
    // A touch in the frame it ends is listed too; only fingers still on the glass count.
    const engine::TrackedTouch* single = nullptr;
    int down = 0;
    engine::TrackedTouches::ActiveTouches(touches_);
    for (const engine::TrackedTouch& t : touches_) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        ++down;
        single = &t;
    }
    if (down != 1) {
        // Clearing the flag makes the next single-finger frame take a new baseline, so going from
        // two fingers to one does not steer by the gap between them.
        m_HasInput = false;
        return;
    }
    const engine::Vec3 position{single->screenPosition.x, single->screenPosition.y, 0};
    // The first frame of a single finger measures from where it is: delta 0, however long it
    // has been down.
    if (!m_HasInput) m_PreviousInputPosition = position;
    m_InputPosition = position;
    m_HasInput = true;
}

void SteerInputAdapter::ReadFirstClassicTouch() {
    if (engine::Input::TouchCount() < 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vec3 position{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        m_InputPosition = position;
        m_PreviousInputPosition = position;
        m_HasInput = true;
        break;
    case engine::TouchPhase::Moved:
        // The baseline stays untouched here: Update already set it to the previous frame's
        // position.
        m_InputPosition = position;
        break;
    case engine::TouchPhase::Stationary:
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        m_HasInput = false;
        break;
    }
}

void SteerInputAdapter::HoldTrackedTouches(bool on) {
    if (on == holdsTrackedTouches_) return;
    if (on)
        engine::TrackedTouches::Enable();
    else
        engine::TrackedTouches::Disable();
    holdsTrackedTouches_ = on;
}

MS_REGISTER(SteerInputAdapter) {
    r.MS_FIELD(m_InputSensitivity).MS_FIELD(m_HasInput).MS_FIELD(m_InputPosition).MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
