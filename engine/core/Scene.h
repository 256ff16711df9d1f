#pragma once
// Scene: the roots of one loaded scene. Objects created in a live scene get their hooks at once;
// a scene being built (by a loader) is not live until the scene manager activates it.

#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex, int instanceId);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    /// Number in the build list; -1 for the persistent scene and the initial empty scene.
    [[nodiscard]] int BuildIndex() const { return buildIndex_; }
    /// Unique per load, so a scene loaded twice is two different instances.
    [[nodiscard]] int InstanceId() const { return instanceId_; }
    /// Live: activated and not unloaded. Hooks run only for objects of live scenes.
    [[nodiscard]] bool IsLive() const { return live_; }
    [[nodiscard]] bool IsUnloaded() const { return unloaded_; }

    /// A new active root (or child of `parent`) object.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Takes a detached tree as a new root; in a live scene its hooks run if it is active.
    SceneObject* AdoptRoot(std::unique_ptr<SceneObject> root);
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    /// By a path whose first segment is a root's name ("Canvas/FailPanel"), or nullptr.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The first object with that name anywhere in the scene (depth first), or nullptr.
    [[nodiscard]] SceneObject* FindDeep(std::string_view name) const;

  private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;
    friend class ObjectCopier;

    std::string name_;
    int buildIndex_;
    int instanceId_;
    bool live_ = false;
    bool unloaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace engine
