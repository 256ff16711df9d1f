#pragma once
// Steps the level controllers share that reach the HUD, the sounds and the player, so they sit
// above the kit: a sound of the manager, the meter's value, the player's animator and gait, a
// choice pickup's meter change, the easier first play and the fail panel of a level without a
// revive.
//
//   PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);   // PickUp.h
//   if (!pickup) return;
//   AddChoiceToMeter(pickupObject, *pickup, kOwner);
//   RunnerFollowsMeter();
//
//   PlayRunnerFailure("BabyFail");                // in LevelFail, once DecideFailure() said so
//   StartDelaySequence(FailPanelWithoutRevive(kFailPanelMs, levelScope.Take()));

#include "engine/core/Sequence.h"
#include "game/core/SoundManager.h"
#include "game/levels/kit/LevelScope.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

class PickUp;

/// Plays one of the sound manager's clips once; nothing without a manager.
void PlaySfx(SoundManager::Clip SoundManager::*clip);

/// The meter's value: the scene's slider's, or the last value shown when the scene has none.
[[nodiscard]] float MeterValue();

/// Sets a bool of the player character's animator; nothing without a player or animator.
void SetPlayerBool(const char* name, bool value);
/// The player stops where it is (the idle animation).
void StopRunner();

/// The meter at the run's start: `added` goes onto it (0 only shows the value it has; the first
/// change in a scene is silent, see ProgressSliderController) and the bar gets the level's `title`.
void StartMeter(const char* title, float added = 0);

/// A choice pickup's change of the meter: its value is added (with the pickup sounds) and one
/// debug line names the object taken.
void AddChoiceToMeter(const engine::SceneObject& taken, const PickUp& pickup, std::string_view owner);
/// The runner's gait follows the meter (happy, normal or sad walk).
void RunnerFollowsMeter();

/// The first play of variant 0 of a level type, once per installation (`onceKey`): the player's
/// happy-end threshold becomes `easy`, or `harder`, by the level-flow flag (EasyFirstPlay.h).
void EaseFirstPlayThreshold(const char* onceKey, float easy, float harder);

/// The failure of a runner level: the fail sound, the player's animator bool `playerBool` on
/// and the runner stops.
void PlayRunnerFailure(const char* playerBool);
/// The fail panel of a level that offers no revive, `ms` later, with the bad-pickup sound;
/// nothing when the run's scope was cancelled meanwhile.
engine::DelaySequence FailPanelWithoutRevive(int ms, LevelScope::Token alive);

} // namespace game
