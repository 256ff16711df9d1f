/*
 * Keeps one bit per holder in a shared mask and derives the engine's time scale from it. Taking a
 * hold writes 0 straight away, while dropping one writes 1 only when it empties the mask.
 */
#include "game/services/GameClockHolds.h"

#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
int Bit(ClockHolder who) {
    return 1 << static_cast<int>(who);
}

// Without a runtime the scale write is skipped but the mask still changes, so a later Apply can
// bring the clock into line.
void SetScale(float scale) {
    if (engine::Runtime::CurrentOrNull()) engine::Time::SetTimeScale(scale);
}
} // namespace

void GameClockHolds::Hold(ClockHolder who) {
    holders |= Bit(who);
    SetScale(0);
}

void GameClockHolds::Release(ClockHolder who) {
    if (!(holders & Bit(who))) return; // never held: leave the clock to whoever set it
    // With both held the mask is 3; releasing RatingPrompt leaves 2 and the clock stopped, and
    // releasing OfflinePanel then gives 0 and scale 1.
    holders &= ~Bit(who);
    if (holders == 0) SetScale(1);
}

void GameClockHolds::Apply() {
    SetScale(holders != 0 ? 0.0f : 1.0f);
}

bool GameClockHolds::IsHeld() {
    return holders != 0;
}

bool GameClockHolds::IsHeldBy(ClockHolder who) {
    return (holders & Bit(who)) != 0;
}

MS_REGISTER_ENUM(ClockHolder, {{"RatingPrompt", 0}, {"OfflinePanel", 1}});

MS_REGISTER_STRUCT(GameClockHolds) {
    r.MS_STATIC(holders)
        .StaticMethod(
            "Hold", +[](int who) { GameClockHolds::Hold(static_cast<ClockHolder>(who)); })
        .StaticMethod(
            "Release", +[](int who) { GameClockHolds::Release(static_cast<ClockHolder>(who)); })
        .MS_STATIC_METHOD(Apply)
        .MS_STATIC_METHOD(IsHeld)
        .StaticMethod(
            "IsHeldBy", +[](int who) { return GameClockHolds::IsHeldBy(static_cast<ClockHolder>(who)); });
}

MS_STATIC_RESET(GameClockHolds, [] { GameClockHolds::holders = 0; });

} // namespace game
