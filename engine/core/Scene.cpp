/*
 * Owns the root objects of a scene and answers name lookups in them. New or adopted objects are
 * linked into the tree first and given their scene afterwards; lookups walk the roots in order and
 * pass over destroyed ones.
 */
#include "engine/core/Scene.h"

#include "engine/core/LifecycleInternal.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int instanceId)
    : name_(std::move(name)), buildIndex_(buildIndex), instanceId_(instanceId) {}

Scene::~Scene() {
    roots_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    SceneObject::HierarchyChanged();
    if (parent) {
        parent->children_.push_back(std::move(obj));
        raw->parent_ = parent;
        // The parent's scene wins, even when it is not the scene this was called on.
        raw->SetSceneRecursive(parent->scene_);
    } else {
        roots_.push_back(std::move(obj));
        raw->SetSceneRecursive(this);
    }
    return raw;
}

SceneObject* Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    SceneObject::HierarchyChanged();
    roots_.push_back(std::move(root));
    raw->SetSceneRecursive(this);
    // Comes last, so that hooks find the object already among the roots with its scene set. In a
    // scene that is not yet live, nothing is activated here.
    if (live_ && raw->ActiveInHierarchy()) Lifecycle::ActivateTree(*raw);
    return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->IsDestroyed() || r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss under one goes on to the next. For "Canvas/FailPanel"
        // the root must be Canvas, and FailPanel is looked up from there.
        if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

SceneObject* Scene::FindDeep(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->IsDestroyed()) continue;
        if (r->name == name) return r.get();
        if (SceneObject* f = r->FindDeep(name)) return f;
    }
    return nullptr;
}

} // namespace engine
