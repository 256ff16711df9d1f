/*
 * Scene steps that tolerate gaps in the scene data: an empty Ref or a bad index makes a step do
 * nothing or return null. The camera functions reach the main camera through the Ref in
 * LevelStage, so they leave it alone while that Ref is empty.
 */
#include "game/levels/kit/SceneHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/levels/kit/LevelStage.h"

namespace game {

bool StillThere(const engine::Collider& trigger) {
    return trigger.IsEnabled() && trigger.GetObject().ActiveInHierarchy();
}

void SetActive(const ObjRef& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetAllActive(const ObjRefs& objects, bool active) {
    for (const ObjRef& o : objects) SetActive(o, active);
}

bool HasItemAt(size_t size, int index, std::string_view owner, std::string_view field, std::string_view consequence) {
    // With 3 items, indexes 0 to 2 pass, while 3 and -1 are logged and refused.
    if (index >= 0 && static_cast<size_t>(index) < size) return true;
    engine::Log::Errorf("{}.{}: no item {} (it has {}); {}", owner, field, index, size, consequence);
    return false;
}

engine::SceneObject* ShowOnly(const ObjRefs& objects, int index) {
    // Hiding comes before the range check, so an index of -1 hides the whole list.
    SetAllActive(objects, false);
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    engine::SceneObject* shown = objects[static_cast<size_t>(index)].Get();
    // The entry itself may be an empty Ref, so even an index in range can return null.
    if (shown) shown->SetActive(true);
    return shown;
}

engine::Animator* AnimatorOf(engine::SceneObject* object) {
    return object ? object->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

engine::Animator* AnimatorOf(const ObjRef& object) {
    return AnimatorOf(object.Get());
}

engine::SceneObject* MainCamera() {
    return LevelStage::mainCamera.Get();
}

void SetMainCameraEnabled(bool enabled) {
    if (engine::SceneObject* cam = MainCamera())
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->SetEnabled(enabled);
}

void StartFinishCamera(const ObjRef& rig, engine::Vec3 at) {
    engine::SceneObject* cam = rig.Get();
    if (!cam) return;
    // The rig is moved before it is activated, so whatever starts on activation finds it already
    // in place.
    cam->SetPosition(at);
    SetMainCameraEnabled(false);
    cam->SetActive(true);
}

} // namespace game
