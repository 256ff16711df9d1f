// Lifecycle order, implemented once here:
//
// Activation (SetActive(true), AddComponent, Instantiate, a scene going live): the subtree's
// components are collected in hierarchy order (an object's components in order, then its
// children). Pass 1 runs Awake on each not yet awoken one whose object is still active in the
// hierarchy (even if the component is disabled); pass 2 runs OnEnable on each enabled one
// whose object is still active. Both passes re-check, because an Awake may deactivate other
// objects (a level manager hides the player this way, so none of its hooks run yet).
// Enabled components are queued for Start, which runs at the start of the next update phase.
//
// Deactivation: OnDisable for each enabled component of the subtree in hierarchy order, then
// the subtree's timed sequences stop. Pending Starts wait for the next activation.
//
// Destruction: OnDisable (if enabled), then OnDestroy (if awoken); the component's sequences,
// delay sequences and delayed calls end, and every handle reads empty at once. Memory is freed
// at the end of the frame, so raw pointers held inside the current call stay valid.

#include "engine/core/Lifecycle.h"

#include "engine/core/ComponentList.h"
#include "engine/core/LifecycleInternal.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScratchList.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
void Guard(Component& c, const char* hook, void (Component::*fn)()) {
    GuardedHook(c, hook, [&] { (c.*fn)(); });
}

std::vector<SceneObject*> g_detachObjects;
std::vector<Component*> g_detachComponents;
std::vector<std::unique_ptr<SceneObject>> g_orphans; // detached with no runtime: freed with the process
} // namespace

void Lifecycle::Collect(SceneObject& root, std::vector<Component*>& out) {
    for (auto& c : root.components_)
        if (!c->IsDestroyed()) out.push_back(c.get());
    for (size_t i = 0; i < root.children_.size(); ++i)
        Collect(*root.children_[i], out);
}

void Lifecycle::DoEnable(Component& c) {
    c.enabledState_ = true;
    Runtime* rt = Runtime::CurrentOrNull();
    if (rt) {
        if (!c.inFrameLists_) {
            uint32_t mask = c.HookMask();
            if (mask & kHookUpdate) rt->updateList_.push_back(&c);
            if (mask & kHookFixedUpdate) rt->fixedList_.push_back(&c);
            if (mask & kHookLateUpdate) rt->lateList_.push_back(&c);
            if (mask & kHookOnGUI) rt->guiList_.push_back(&c);
            c.inFrameLists_ = true;
        }
        if (!c.started_ && !c.startQueued_) {
            rt->startQueue_.push_back(&c);
            c.startQueued_ = true;
        }
        for (auto& [type, list] : rt->componentLists_)
            if (list->Accepts(c)) {
                list->Add(c);
                c.inComponentLists_ = true;
            }
    }
    Guard(c, "OnEnable", &Component::OnEnable);
}

void Lifecycle::DoDisable(Component& c) {
    c.enabledState_ = false;
    if (Runtime* rt = Runtime::CurrentOrNull()) {
        rt->listsDirty_ = true;
        LeaveComponentLists(*rt, c);
    }
    Guard(c, "OnDisable", &Component::OnDisable);
}

void Lifecycle::LeaveComponentLists(Runtime& rt, Component& c) {
    if (!c.inComponentLists_) return;
    c.inComponentLists_ = false;
    for (auto& [type, list] : rt.componentLists_)
        list->Remove(c);
}

ComponentListBase& detail::ComponentListOf(Runtime& rt, const std::type_info& type, MakeComponentList make) {
    return Lifecycle::ComponentListOf(rt, type, make);
}

ComponentListBase& Lifecycle::ComponentListOf(Runtime& rt, const std::type_info& type,
                                              detail::MakeComponentList make) {
    for (auto& [t, list] : rt.componentLists_)
        if (t == &type) return *list;
    std::unique_ptr<ComponentListBase> made = make();
    ComponentListBase& list = *made;
    // Those enabled already join in scene order.
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    for (Scene* s : rt.Scenes().LoadedScenes())
        for (size_t i = 0; i < s->roots_.size(); ++i)
            Collect(*s->roots_[i], comps);
    for (Component* c : comps)
        if (c->enabledState_ && list.Accepts(*c)) {
            list.Add(*c);
            c->inComponentLists_ = true;
        }
    rt.componentLists_.emplace_back(&type, std::move(made));
    return list;
}

// Awake for every component not yet awoken whose object is still active, then OnEnable for the
// enabled ones; both passes re-check, because a hook may deactivate other objects.
void Lifecycle::AwakeThenEnable(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        if (c->IsDestroyed() || c->awoken_ || !c->object_->ActiveInHierarchy()) continue;
        c->awoken_ = true;
        Guard(*c, "Awake", &Component::Awake);
    }
    for (Component* c : comps) {
        if (c->IsDestroyed() || !c->awoken_ || !c->enabled_ || c->enabledState_) continue;
        if (!c->object_->ActiveInHierarchy()) continue;
        DoEnable(*c);
    }
}

void Lifecycle::ActivateTree(SceneObject& root) {
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    Collect(root, comps);
    AwakeThenEnable(comps);
}

void Lifecycle::ActivateScene(Scene& scene) {
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    for (size_t i = 0; i < scene.roots_.size(); ++i)
        if (scene.roots_[i]->ActiveSelf()) Collect(*scene.roots_[i], comps);
    AwakeThenEnable(comps);
}

void Lifecycle::DeactivateTree(SceneObject& root) {
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    Collect(root, comps);
    for (Component* c : comps)
        if (!c->IsDestroyed() && c->enabledState_) DoDisable(*c);
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    for (Component* c : comps)
        if (c->sequenceCount_ > 0) rt->Sequences().StopAllTimed(*c);
}

void Lifecycle::SetComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (c.IsDestroyed() || !c.object_ || !IsLive(*c.object_) || !c.object_->ActiveInHierarchy()) return;
    if (on) {
        if (!c.awoken_) {
            c.awoken_ = true;
            Guard(c, "Awake", &Component::Awake);
        }
        if (!c.enabledState_ && c.enabled_ && !c.IsDestroyed()) DoEnable(c);
    } else if (c.enabledState_) {
        DoDisable(c);
    }
}

void Lifecycle::ComponentAttached(Component& c) {
    if (!IsLive(*c.object_) || !c.object_->ActiveInHierarchy()) return;
    c.awoken_ = true;
    Guard(c, "Awake", &Component::Awake);
    if (!c.IsDestroyed() && c.enabled_ && !c.enabledState_ && c.object_->ActiveInHierarchy()) DoEnable(c);
}

void Lifecycle::DestroyComponent(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.enabledState_) DoDisable(c);
    if (c.awoken_) Guard(c, "OnDestroy", &Component::OnDestroy);
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Sequences().ForgetComponent(c);
    c.MarkDestroyed();
}

void Lifecycle::DestroyTree(SceneObject& root) {
    if (root.IsDestroyed()) return;
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    Collect(root, comps);
    for (Component* c : comps)
        if (!c->IsDestroyed() && c->enabledState_) DoDisable(*c);
    for (Component* c : comps)
        DestroyComponent(*c);
    struct Marker {
        static void Mark(SceneObject& o) {
            o.MarkDestroyed();
            for (auto& child : o.children_)
                Mark(*child);
        }
    };
    Marker::Mark(root);
}

void Lifecycle::UnloadScene(Scene& scene) {
    for (size_t i = 0; i < scene.roots_.size(); ++i)
        DestroyTree(*scene.roots_[i]);
    scene.live_ = false;
    scene.unloaded_ = true;
}

void Lifecycle::RunStarts(Runtime& rt) {
    std::vector<Component*> queue;
    queue.swap(rt.startQueue_);
    for (Component* c : queue) {
        c->startQueued_ = false;
        if (c->IsDestroyed() || c->started_) continue;
        if (!c->enabledState_) continue; // queued again on its next enable
        c->started_ = true;
        Guard(*c, "Start", &Component::Start);
    }
}

void Lifecycle::RunHooks(Runtime& rt, uint32_t bit) {
    std::vector<Component*>* list = nullptr;
    void (Component::*fn)() = nullptr;
    const char* name = "";
    switch (bit) {
    case kHookUpdate:
        list = &rt.updateList_, fn = &Component::Update, name = "Update";
        break;
    case kHookFixedUpdate:
        list = &rt.fixedList_, fn = &Component::FixedUpdate, name = "FixedUpdate";
        break;
    case kHookLateUpdate:
        list = &rt.lateList_, fn = &Component::LateUpdate, name = "LateUpdate";
        break;
    case kHookOnGUI:
        list = &rt.guiList_, fn = &Component::OnGUI, name = "OnGUI";
        break;
    default:
        return;
    }
    // Index loop: hooks may enable components (appending to the list); those wait a frame.
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = (*list)[i];
        if (!c->enabledState_ || !c->started_) continue;
        GuardedHook(*c, name, [&] { (c->*fn)(); });
    }
}

void Lifecycle::QueueDetach(SceneObject& o) {
    g_detachObjects.push_back(&o);
}

void Lifecycle::DetachNow(SceneObject& o) {
    // Out of the hierarchy now; the memory still waits for the end of the frame.
    Runtime* rt = Runtime::CurrentOrNull();
    auto owned = o.DetachFromParent();
    if (!owned) return;
    if (rt)
        rt->graveyard_.push_back(std::move(owned));
    else
        g_orphans.push_back(std::move(owned));
}
void Lifecycle::QueueDetach(Component& c) {
    g_detachComponents.push_back(&c);
}

void Lifecycle::FlushDestroyed(Runtime& rt) {
    // A component leaves the lists when it is disabled or destroyed at the end of the frame;
    // one disabled and enabled again within the frame keeps its place.
    auto stale = [](Component* c) {
        if (c->enabledState_ && !c->IsDestroyed()) return false;
        c->inFrameLists_ = false;
        return true;
    };
    if (rt.listsDirty_) {
        for (auto* list : {&rt.updateList_, &rt.fixedList_, &rt.lateList_, &rt.guiList_})
            std::erase_if(*list, stale);
        rt.listsDirty_ = false;
    }
    std::erase_if(rt.startQueue_, [](Component* c) { return c->IsDestroyed(); });

    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    comps.swap(g_detachComponents);
    for (Component* c : comps) {
        SceneObject* o = c->object_;
        auto& v = o->components_;
        auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
        if (it != v.end()) {
            rt.componentGraveyard_.push_back(std::move(*it));
            v.erase(it);
        }
    }
    std::vector<SceneObject*> objs;
    objs.swap(g_detachObjects);
    for (SceneObject* o : objs) {
        if (auto owned = o->DetachFromParent()) rt.graveyard_.push_back(std::move(owned));
    }
    rt.graveyard_.clear();
    rt.componentGraveyard_.clear();
}

void Lifecycle::BroadcastPause(Runtime& rt, bool paused) {
    ScratchList<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    for (Scene* s : rt.Scenes().LoadedScenes())
        for (size_t i = 0; i < s->roots_.size(); ++i)
            Collect(*s->roots_[i], comps);
    for (Component* c : comps) {
        if (c->IsDestroyed() || !c->enabledState_) continue;
        GuardedHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

// [SECTION] Public operations

void Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    Lifecycle::DestroyTree(*object);
    Lifecycle::QueueDetach(*object);
}

void DestroyImmediate(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    Lifecycle::DestroyTree(*object);
    Lifecycle::DetachNow(*object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    Lifecycle::DestroyComponent(*component);
    Lifecycle::QueueDetach(*component);
}

namespace {
class DestroyTimer : public Component {
    MS_COMPONENT(DestroyTimer)
};
} // namespace

void Destroy(SceneObject* object, float seconds) {
    if (!object || object->IsDestroyed()) return;
    if (seconds <= 0) {
        Destroy(object);
        return;
    }
    auto* timer = object->AddComponent<DestroyTimer>();
    Ref<SceneObject> target(object);
    timer->CallAfter("Destroy", seconds, [target] {
        if (SceneObject* o = target.Get()) Destroy(o);
    });
}

void detail::VisitLoadedRoots(bool (*visit)(SceneObject& root, void* context), void* context) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    for (Scene* s : {&rt->Scenes().ActiveScene(), &rt->Scenes().PersistentScene()})
        for (size_t i = 0; i < s->Roots().size(); ++i) {
            SceneObject* r = s->Roots()[i].get();
            if (!r->IsDestroyed() && visit(*r, context)) return;
        }
}

std::vector<SceneObject*> detail::LoadedRoots() {
    std::vector<SceneObject*> out;
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return out;
    for (Scene* s : rt->Scenes().LoadedScenes())
        for (auto& r : s->Roots())
            if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

} // namespace engine
