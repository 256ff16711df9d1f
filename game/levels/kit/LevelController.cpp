/*
 * Keeps the enabled level controllers in one shared list, from which the current level is looked
 * up, and implements the outcome latch. Either decision succeeds only while neither outcome flag
 * is set, so a run cannot be both won and failed.
 */
#include "game/levels/kit/LevelController.h"

#include "engine/core/Component.h"
#include "engine/core/StaticState.h"
#include "game/levels/kit/EnteredList.h"

namespace game {

namespace {
// Enabled level controllers.
EnteredList& Entered() {
    static EnteredList entered;
    return entered;
}
} // namespace

bool LevelController::DecideFailure() {
    if (IsDecided()) return false;
    hasFailed = true;
    // The flag is set before this call, so code run by the stop already sees the run as decided.
    StopLevelSequences();
    return true;
}

bool LevelController::DecideSuccess() {
    if (IsDecided()) return false;
    hasSucceeded = true;
    return true;
}

bool LevelController::Rearm() {
    // Only a failure can be undone; a won run stays decided.
    if (!hasFailed) return false;
    hasFailed = false;
    return true;
}

void EnterLevel(engine::Component& controller) {
    Entered().Enter(controller);
}

void LeaveLevel(engine::Component& controller) {
    Entered().Leave(controller);
}

engine::Component* CurrentLevelComponent() {
    return Entered().Latest([](engine::Component& c) { return dynamic_cast<LevelController*>(&c) != nullptr; });
}

LevelController* CurrentLevel() {
    return dynamic_cast<LevelController*>(CurrentLevelComponent());
}

MS_STATIC_RESET(LevelController, [] { Entered().Clear(); });

} // namespace game
