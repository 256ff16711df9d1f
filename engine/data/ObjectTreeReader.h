#pragma once
// ObjectTreeReader: builds object entries of a scene or template file into a scene that is not
// live (so no hooks run), in two passes. Build() creates every object, template instance and
// component and records ids; Resolve() then sets component fields and overrides, so that a
// reference may point at any object or component of the file, whatever their order.
//
// Object entry:   {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
//                  "components": [{"type": "T", <field>: <value>...}], "children": [entries]}
// Template entry: {"template": "name", "id", object fields..., "components": [added],
//                  "children": [added], "overrides": {object fields...,
//                  "components": {"Type": {<field>: <value>}},
//                  "children": {"Model/Body": {object fields..., "components": {...}}}}}
// A reference id may continue with a path inside the object: {"ref": "cash1/Model/Body"}.

#include "engine/core/Scene.h"
#include "engine/data/LoadContext.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetLibrary;
class TypeInfo;

class ObjectTreeReader {
  public:
    /// How deep "children" may nest (real scenes reach 5); deeper entries are an error naming
    /// their JSON path, and the reader's recursion stays bounded.
    static constexpr int kMaxObjectDepth = 64;

    /// Installs the id table of this reader as `ctx`'s object resolver.
    ObjectTreeReader(Scene& scene, AssetLibrary& library, LoadContext& ctx);
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    /// Pass 1 for one entry (a root when `parent` is nullptr); nullptr when it failed.
    SceneObject* Build(const json& entry, SceneObject* parent, const JsonPath& at);
    /// Pass 2: call with the same entries in the same order as Build.
    void Resolve(const json& entry, const JsonPath& at);

    /// The object named `id` ("id" or "id/child/path"), or nullptr.
    [[nodiscard]] SceneObject* FindId(std::string_view id) const;
    [[nodiscard]] const std::unordered_map<std::string, SceneObject*>& Ids() const { return ids_; }

  private:
    struct Built {
        SceneObject* object = nullptr;
        bool instance = false;
        std::vector<std::pair<Component*, const TypeInfo*>> components;
        std::vector<SceneObject*> overrideTargets; // overrides.children, in document order
    };
    bool ApplyObjectField(SceneObject& o, const std::string& key, const json& value, const JsonPath& at);
    void ApplyOverrides(size_t record, const json& overrides, const JsonPath& at);
    void AddComponents(size_t record, const json& list, const JsonPath& at);
    void SetComponentFields(Component& c, const TypeInfo& type, const json& fields, const JsonPath& at,
                            bool skipType);
    void ResolveOverrides(const Built& built, const json& overrides, const JsonPath& at);
    void ResolveComponentMap(SceneObject& o, const json& map, const JsonPath& at);
    SceneObject* Place(std::unique_ptr<SceneObject> tree, SceneObject* parent);

    Scene& scene_;
    AssetLibrary& library_;
    LoadContext& ctx_;
    std::vector<Built> built_;
    size_t cursor_ = 0;
    int depth_ = 0; // of the entry Build is reading, below the root entries
    std::unordered_map<std::string, SceneObject*> ids_;
    std::unordered_map<std::string, std::string> idPaths_; // where each id was declared
};

} // namespace engine
