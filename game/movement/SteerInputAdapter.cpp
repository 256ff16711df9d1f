#include "game/movement/SteerInputAdapter.h"

#include "engine/input/Screen.h"
#include "game/movement/SteerController.h"

namespace game {

void SteerInputAdapter::Update() {
    SteerController* steer = SteerController::Instance();
    if (!steer) return;
    ReadTouches();
    if (m_HasInput) {
        const float dx = m_InputPosition.x - m_PreviousInputPosition.x;
        steer->SetDeltaPosition(m_InputSensitivity * dx / static_cast<float>(engine::Screen::Width()));
    } else {
        steer->CancelMovement();
    }
    m_PreviousInputPosition = m_InputPosition;
}

} // namespace game
