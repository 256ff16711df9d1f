/*
 * Tracks the enabled walk guides in a list of its own, separate from the level controllers' list,
 * and looks up the latest active one.
 */
#include "game/levels/kit/WalkGuide.h"

#include "engine/core/Component.h"
#include "engine/core/StaticState.h"
#include "game/levels/kit/EnteredList.h"

namespace game {

namespace {
// Enabled walk guides.
EnteredList& Entered() {
    static EnteredList entered;
    return entered;
}
} // namespace

void EnterWalkGuide(engine::Component& guide) {
    Entered().Enter(guide);
}

void LeaveWalkGuide(engine::Component& guide) {
    Entered().Leave(guide);
}

WalkGuide* CurrentWalkGuide() {
    // Latest returns a plain component, so a second cast is needed; a null result stays null.
    return dynamic_cast<WalkGuide*>(
        Entered().Latest([](engine::Component& c) { return dynamic_cast<WalkGuide*>(&c) != nullptr; }));
}

MS_STATIC_RESET(WalkGuide, [] { Entered().Clear(); });

} // namespace game
