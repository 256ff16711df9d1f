#pragma once
// Object lifetime: activation, deactivation, destruction and copies. The hook order is written
// down in Component.h and Runtime.h and implemented in Lifecycle.cpp.

#include "engine/core/SceneObject.h"

namespace engine {

/// Destroys `object` and its subtree: OnDisable (if active) and OnDestroy run now, every Ref to
/// them is empty from now on; memory is freed at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// Destroy, and detach from the hierarchy at once.
void DestroyImmediate(SceneObject* object);
/// Destroys `object` after `seconds` of game time (even while it is inactive).
void Destroy(SceneObject* object, float seconds);

/// Copies `original` (a live object or a template) with its subtree, components and field
/// values, under `parent` (nullptr: a root of the active scene) keeping the original's local
/// pose. References that point inside the copied tree point into the copy. If the copy is
/// active, Awake and OnEnable run before this returns.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// The same, placed at a world pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, Vec3 worldPosition,
                         Quat worldRotation);
/// A detached deep copy with no hooks run: templates are built this way.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);

/// Every component of type T on objects active in the hierarchy of the loaded scenes (enabled
/// or not), in scene order: active scene first, then the persistent one.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

namespace detail {
std::vector<SceneObject*> LoadedRoots();
/// Calls visit(root, context) for every live root of the loaded scenes in scene order, until
/// it returns true; allocates nothing.
void VisitLoadedRoots(bool (*visit)(SceneObject& root, void* context), void* context);
} // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    struct Search {
        std::vector<T*> out;
        bool includeInactive;
    } search{{}, includeInactive};
    detail::VisitLoadedRoots(
        [](SceneObject& root, void* p) {
            auto& s = *static_cast<Search*>(p);
            root.AppendComponentsInChildren<T>(s.out, s.includeInactive);
            return false;
        },
        &search);
    return std::move(search.out);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    struct Search {
        T* found;
        bool includeInactive;
    } search{nullptr, includeInactive};
    detail::VisitLoadedRoots(
        [](SceneObject& root, void* p) {
            auto& s = *static_cast<Search*>(p);
            s.found = root.GetComponentInChildren<T>(s.includeInactive);
            return s.found != nullptr;
        },
        &search);
    return search.found;
}

} // namespace engine
