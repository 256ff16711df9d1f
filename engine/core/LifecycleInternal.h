#pragma once
// Engine-internal lifecycle operations; game code uses SceneObject, Component and Lifecycle.h.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

class Runtime;
class ComponentListBase;

class Lifecycle {
  public:
    static bool IsLive(const SceneObject& o) { return o.scene_ && o.scene_->live_; }
    /// `root` has just become active in the hierarchy of a live scene: Awake (first time) for
    /// every component of the subtree, then OnEnable for every enabled one.
    static void ActivateTree(SceneObject& root);
    /// The same over every root of a scene that has just gone live.
    static void ActivateScene(Scene& scene);
    /// `root` has just become inactive: OnDisable, and its subtree's timed sequences stop.
    static void DeactivateTree(SceneObject& root);
    static void SetComponentEnabled(Component& c, bool on);
    static void ComponentAttached(Component& c);
    /// Runs the destruction hooks and empties every handle of the subtree; frees nothing.
    static void DestroyTree(SceneObject& root);
    static void DestroyComponent(Component& c);
    /// Destroys every root of `scene` (hooks run) and marks it unloaded.
    static void UnloadScene(Scene& scene);

    // Frame lists of the runtime.
    static void RunStarts(Runtime& rt);
    static void RunHooks(Runtime& rt, uint32_t bit);
    /// Drops disabled and destroyed entries from the frame lists, detaches destroyed objects
    /// and frees them.
    static void FlushDestroyed(Runtime& rt);
    static void QueueDetach(SceneObject& o);
    static void QueueDetach(Component& c);
    static void DetachNow(SceneObject& o);
    static void BroadcastPause(Runtime& rt, bool paused);
    static ComponentListBase& ComponentListOf(Runtime& rt, const std::type_info& type,
                                              std::unique_ptr<ComponentListBase> (*make)());
    /// Takes `c` out of the runtime's component lists.
    static void LeaveComponentLists(Runtime& rt, Component& c);

  private:
    static void Collect(SceneObject& root, std::vector<Component*>& out);
    static void AwakeThenEnable(const std::vector<Component*>& comps);
    static void DoEnable(Component& c);
    static void DoDisable(Component& c);
};

} // namespace engine
