#pragma once
// Small steps every level controller takes: show or hide what a Ref points at (skipped when it
// is empty), show one object of a list, check a scene array's index, find an object's animator,
// the level's main camera, hand the view to an ending's own camera rig.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Camera;
class Collider;
} // namespace engine

namespace game {

using ObjRef = engine::Ref<engine::SceneObject>;
using ObjRefs = std::vector<engine::Ref<engine::SceneObject>>;

/// Shows or hides `object`; nothing when the Ref is empty.
void SetActive(const ObjRef& object, bool active);
/// The same for every entry (empty entries skipped).
void SetAllActive(const ObjRefs& objects, bool active);
/// Hides every entry, then shows entry `index` (none when out of range). Returns the shown one.
engine::SceneObject* ShowOnly(const ObjRefs& objects, int index);

/// A trigger the player touched is still there to take: its object is active and the trigger is
/// on. Contacts of one step are delivered after it, so another collider of the player may have
/// taken the pickup already, or the other side of its choice pair was taken and switched this
/// trigger off. Check it first in every trigger handler.
bool StillThere(const engine::Collider& trigger);

/// Whether `index` is inside a scene array of `size` entries; when not, logs one error line
/// "<owner>.<field>: no item <index> (it has <size>); <consequence>" and the caller skips the step.
bool HasItemAt(size_t size, int index, std::string_view owner, std::string_view field, std::string_view consequence);
template <class T>
bool HasItemAt(const std::vector<T>& list, int index, std::string_view owner, std::string_view field,
               std::string_view consequence) {
    return HasItemAt(list.size(), index, owner, field, consequence);
}

/// The first animator on `object` or its children, inactive ones included; nullptr without one.
engine::Animator* AnimatorOf(engine::SceneObject* object);
engine::Animator* AnimatorOf(const ObjRef& object);

/// The level's main camera object, as the level manager names it (LevelStage; nullptr without).
engine::SceneObject* MainCamera();
/// Turns the main camera's camera component on or off.
void SetMainCameraEnabled(bool enabled);
/// An ending's camera rig takes over: the rig is put at `at` (the player, usually), the main
/// (runner) camera is switched off and the rig on. Nothing at all without a rig, so the view never goes.
void StartFinishCamera(const ObjRef& rig, engine::Vec3 at);

} // namespace game
