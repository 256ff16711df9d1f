#pragma once
// What the bot asks of a scene the player walks through freely (the meta house) instead of
// running a track: where to walk next. The scene's guide registers itself while it is enabled
// (EnterWalkGuide / LeaveWalkGuide); CurrentWalkGuide() finds it, so the bot needs no scene's
// headers and no names.

#include "engine/core/Math.h"

#include <optional>

namespace engine {
class Component;
}

namespace game {

/// What the walker wants from the scene.
enum class WalkIntent {
    Progress = 0, // do what the scene is for (build what can be paid for), then leave
    Leave = 1,    // go to the way out as soon as there is one
};

class WalkGuide {
  public:
    virtual ~WalkGuide() = default;
    /// Where to walk now for `intent` (world position); nothing when there is nowhere to go yet
    /// (the walker waits, e.g. while a pad is paying).
    [[nodiscard]] virtual std::optional<engine::Vec3> NextWalkGoal(WalkIntent intent) const = 0;
};

/// The walk guide of the scene being played: the one entered last that is still enabled and
/// active; nullptr in scenes without one (the levels, start-up).
WalkGuide* CurrentWalkGuide();

/// Called by the guide's component when it is enabled or disabled.
void EnterWalkGuide(engine::Component& guide);
void LeaveWalkGuide(engine::Component& guide);

} // namespace game
