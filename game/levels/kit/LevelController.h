#pragma once
// What the rest of the game asks of "the level being played". Each level type's controller
// (BabyRaiseInteraction, NaughtyBabyInteraction, ...) implements it, usually by deriving from
// LevelInteraction<T>, which also registers it; core, the HUD, the common pickups, the steering,
// the reward dispatch and the bot find it with CurrentLevel() and never switch on the level type.
//
// It also holds the run's outcome latch: failure and success are decided once per run. A failure
// stops the level's running sequences (StopLevelSequences) so that a scene already under way
// (a curtain scene, a walk) does not play on behind the fail panel; until a revive re-arms the
// latch, pickups change nothing (AcceptsPickups).
//
//   if (!AcceptsPickups()) return;                // in the level's pickup handler
//   if (DecideFailure()) StartDelaySequence(...); // plays the failure once

#include <string>
#include <vector>

namespace engine {
class Component;
class SceneObject;
} // namespace engine

namespace game {

/// The common contacts and bonuses whose effect on the meter a level type may take over.
enum class CommonHit {
    Weed = 0,  // "Weed" obstacle
    Trash = 1, // solid "Trash" obstacle
    Wings = 2, // the wings reward
};

/// What a pickup means to the player, for the bot and for tools.
enum class PickupMeaning {
    Unknown = 0, // not a pickup of this level
    Good = 1,    // take it
    Bad = 2,     // avoid it
};

/// A level's own player controller as the bot sees it: the object it moves and half the width
/// it steers within. No object: the level steers with the common steering controller.
struct PlayerSteering {
    engine::SceneObject* player = nullptr;
    float maxX = 0;
};

class LevelController {
  public:
    virtual ~LevelController() = default;

    // [SECTION] Hooks: what core asks the current level (defaults: the level has no such thing)

    /// A common obstacle or bonus hit the player. Return true when the level applied it itself
    /// (its own meter meaning, its own amounts); false lets the common controller move the meter.
    virtual bool OnCommonHit(CommonHit /*hit*/) { return false; }
    /// The player stopped the 4x finish needle (its value is FinishNeedle::stop): the level plays
    /// its final scene.
    virtual void OnFinishNeedleStop() {}
    /// The action choice of the finale: stores `actionID` as the chosen action; false when the
    /// level has no action to choose now (the HUD then does nothing).
    virtual bool StoreChosenAction(int /*actionID*/) { return false; }
    /// Plays the chosen action.
    virtual void PlayChosenAction() {}
    /// The start panel was touched (before steering starts the run): a level with its own
    /// player controller switches its input on here.
    virtual void OnStartPanelPressed() {}
    /// True when the run starts on the unhappy walk (the make-over stories).
    [[nodiscard]] virtual bool StartsRunUnhappy() const { return false; }
    /// A revive was granted (rewarded advertisement): the level continues its failed run.
    virtual void OnRevive() {}
    /// What taking `pickup` (an object tagged "ChoicePickup" or one of the level's own tags) does
    /// for the player; the bot steers by it.
    [[nodiscard]] virtual PickupMeaning MeaningOf(const engine::SceneObject& /*pickup*/) const {
        return PickupMeaning::Unknown;
    }
    /// The level moves its player with a controller of its own (OnStartPanelPressed switches its
    /// input on): what it moves, for the bot to steer by.
    [[nodiscard]] virtual PlayerSteering OwnPlayerSteering() const { return {}; }

    // [SECTION] The outcome latch

    /// Decides the run as failed, once: true the first time (and after a revive), when the caller
    /// plays the failure; false when the run is already decided. Stops the level's sequences.
    bool DecideFailure();
    /// Decides the run as won (the finish reached), once: true the first time.
    bool DecideSuccess();
    /// A revive: a failed run is running again. False (nothing changes) when it had not failed.
    bool Rearm();
    [[nodiscard]] bool HasFailed() const { return hasFailed; }
    [[nodiscard]] bool HasSucceeded() const { return hasSucceeded; }
    [[nodiscard]] bool IsDecided() const { return hasFailed || hasSucceeded; }
    /// Pickups and meter changes count only while the run is undecided.
    [[nodiscard]] bool AcceptsPickups() const { return !IsDecided(); }

    /// Run-time state, registered for scenarios to read.
    bool hasFailed = false;
    bool hasSucceeded = false;

  protected:
    /// Stops every sequence the level has running (LevelInteraction: its timed sequences and
    /// its scoped delay sequences).
    virtual void StopLevelSequences() {}
};

// [SECTION] The current level

/// The level controller of the scene being played: the one enabled last that is still enabled
/// and active; nullptr in scenes without a level (start-up, meta).
LevelController* CurrentLevel();

/// The current level's component (for tools and the bot: its registered type name).
engine::Component* CurrentLevelComponent();

/// Called by LevelInteraction when a controller is enabled or disabled.
void EnterLevel(engine::Component& controller);
void LeaveLevel(engine::Component& controller);

} // namespace game
