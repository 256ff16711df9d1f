#pragma once
// What the rides share: where a ride may start and how the rider is put in a place.

namespace engine {
class SceneObject;
}

namespace game {

/// A ride is granted only while the run is undecided (a late reward after the finish or a
/// failure gives nothing).
bool RideAllowed();

/// The meter value the runner's gait follows after a ride.
float RideMeterValue();

/// Puts the player's character at `place` (world position and rotation). The steering object
/// above it carries the character's lateral place, so the sideways offset goes to it and the
/// character stays on its centre line: the recentring and steering afterwards then move the
/// character itself. Nothing when `place` is null.
void PutRiderAt(engine::SceneObject& character, const engine::SceneObject* place);

} // namespace game
