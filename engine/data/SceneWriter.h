#pragma once
// SceneWriter: writes a scene (loaded from JSON, played, changed by code) back in the form
// SceneLoader reads, so that loading the result builds an equivalent scene.
//
// Every object is written as a plain object entry with an id; template instances are written
// expanded (the scene keeps no record of which template an object came from or of its
// overrides). References become {"ref": id} of the written objects; references to template roots
// stay {"template": name}. Ids come from the `idOf` callback when it gives one, else they are
// generated from the object's path ("Player.Camera", '/' is not allowed in ids), made unique
// with a "#2" suffix in document order, so writing the same scene twice gives the same JSON.
// Fields registered as run-time state are left out: scene files may not set them.

#include "engine/core/Scene.h"
#include "engine/data/LoadContext.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneWriter {
  public:
    /// The id an object was loaded with, or "" when it has none.
    using IdOf = std::function<std::string(const SceneObject&)>;

    explicit SceneWriter(IdOf idOf = nullptr);

    /// {"scene": name, "objects": [...]} for every root of `scene`.
    [[nodiscard]] json Write(const Scene& scene);
    /// One object entry (and its subtree); references outside the subtree stay unresolved
    /// (see Problems()).
    [[nodiscard]] json WriteObject(const SceneObject& object);
    /// Writes `scene` to `path` (indented); false with the reason in Problems() when it cannot.
    bool SaveFile(const Scene& scene, const std::string& path);

    /// What the last write could not express: unregistered components, references to objects
    /// that were not written (they are left as {"ref": "<path>"} and fail to load).
    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

  private:
    json WriteTrees(const std::vector<const SceneObject*>& roots);
    void AssignIds(const SceneObject& o, const std::string& parentId);
    json WriteEntry(const SceneObject& o);
    json WriteComponentEntry(const Component& c);
    /// Replaces {"ref": path} inside `value` by the id of that object.
    void RemapNested(json& value, const std::string& where);
    bool RemapRef(json& ref, const SceneObject* target, const std::string& where);

    IdOf idOf_;
    std::vector<std::string> problems_;
    std::unordered_map<const SceneObject*, std::string> ids_;
    std::unordered_map<std::string, const SceneObject*> byId_;
    std::unordered_map<std::string, const SceneObject*> byPath_; // first object with each path
};

} // namespace engine
