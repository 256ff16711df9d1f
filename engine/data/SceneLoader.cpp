/*
 * Turns a JSON scene document into objects of a scene and keeps the ids of each loaded scene for
 * later lookup. Load checks the top-level keys, runs the two passes of ObjectTreeReader over the
 * entries, and stores the id table only when no error was added. FindById later reads that table,
 * which is shared by all loaders and keyed by the scene's instance id. MakeJsonSceneBuilder wraps
 * the whole path, from reading the file to logging the errors, in a callable.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectTreeReader.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
// Object ids per scene instance. Weak refs: objects of unloaded scenes read as gone.
using IdTable = std::unordered_map<std::string, Ref<SceneObject>>;
std::map<int, IdTable>& SceneIds() {
    static std::map<int, IdTable> ids;
    return ids;
}

// Drops the tables of scenes that are gone, then fills the one for `scene`. The new scene is put
// in the keep list by hand, as it may not be among the loaded scenes yet. With no Runtime, it is
// the only one kept.
void RememberIds(const Scene& scene, const std::unordered_map<std::string, SceneObject*>& ids) {
    auto& all = SceneIds();
    // Keep the tables of the scenes still loaded (the current one stays until the switch).
    std::vector<int> keep{scene.InstanceId()};
    if (Runtime* rt = Runtime::CurrentOrNull())
        for (Scene* s : rt->Scenes().LoadedScenes())
            keep.push_back(s->InstanceId());
    for (auto it = all.begin(); it != all.end();)
        it = std::find(keep.begin(), keep.end(), it->first) == keep.end() ? all.erase(it) : std::next(it);
    IdTable& table = all[scene.InstanceId()];
    table.clear();
    for (const auto& [id, o] : ids)
        table.emplace(id, Ref<SceneObject>(o));
}
} // namespace

SceneLoader::SceneLoader(AssetLibrary* library) : library_(library ? *library : AssetLibrary::Default()) {}

// Reports as many errors as it can in one run; it returns early only when there is no usable
// "objects" array to read.
bool SceneLoader::Load(const json& doc, Scene& scene, LoadContext& ctx) {
    // The context may already hold errors from earlier work, so success is judged by whether the
    // count moved.
    const size_t errorsBefore = ctx.ErrorCount();
    const JsonPath root;
    if (!doc.is_object()) {
        ctx.Error(root, "expected a scene {\"scene\": name, \"objects\": [...]}, got " + DescribeJson(doc));
        return false;
    }
    const json* objects = nullptr;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "scene") {
            // A scene without a name accepts any "scene" value; the check does not set the scene's
            // name from the file.
            if (!it->is_string())
                ctx.Error(root.Key("scene"), "expected the scene name, got " + DescribeJson(*it));
            else if (!scene.Name().empty() && it->get_ref<const std::string&>() != scene.Name())
                ctx.Error(root.Key("scene"), "the file names scene '" + it->get<std::string>() +
                                                 "' but is loaded as '" + scene.Name() + "'");
        } else if (key == "objects") {
            objects = &*it;
        } else {
            ctx.Error(root.Key(key), "unknown key '" + key + "' in a scene (expected scene, objects)");
        }
    }
    if (!doc.contains("scene")) ctx.Error(root, "a scene needs \"scene\" (its name)");
    if (!objects) {
        ctx.Error(root, "a scene needs \"objects\"");
        return false;
    }
    const JsonPath at = root.Key("objects");
    if (!objects->is_array()) {
        ctx.Error(at, "expected an array of object entries, got " + DescribeJson(*objects));
        return false;
    }
    ObjectTreeReader reader(scene, library_, ctx);
    // Every entry is built before the first is resolved, so entry 0 may refer to an object in
    // entry 5. A failed Build does not end the loop, and Resolve still gets the full list because
    // it must see the same entries in the same order.
    for (size_t i = 0; i < objects->size(); ++i)
        reader.Build((*objects)[i], nullptr, at.Index(static_cast<int>(i)));
    for (size_t i = 0; i < objects->size(); ++i)
        reader.Resolve((*objects)[i], at.Index(static_cast<int>(i)));
    // The reader's id table dies with it; later lookups through ctx go to the loaded scenes.
    ctx.findObject = nullptr;
    // Returning before RememberIds keeps a failed scene from leaving a table behind.
    if (ctx.ErrorCount() != errorsBefore) return false;
    RememberIds(scene, reader.Ids());
    return true;
}

bool SceneLoader::LoadFile(const std::string& path, Scene& scene, LoadContext& ctx) {
    json doc;
    if (!ReadJsonFile(path, doc, ctx)) return false;
    return Load(doc, scene, ctx);
}

// For "cash1/Model/Body" the table gives the object of "cash1", which then searches for
// "Model/Body" below itself. An unknown scene or id, or an object that no longer exists, gives
// nullptr.
SceneObject* SceneLoader::FindById(const Scene& scene, std::string_view id) {
    auto table = SceneIds().find(scene.InstanceId());
    if (table == SceneIds().end()) return nullptr;
    size_t slash = id.find('/');
    auto it = table->second.find(std::string(id.substr(0, slash)));
    if (it == table->second.end()) return nullptr;
    SceneObject* o = it->second.Get();
    if (!o || slash == std::string_view::npos) return o;
    return o->Find(id.substr(slash + 1));
}

// The callable stores the `library` pointer, so a library passed here must outlive it. Each call
// uses a new LoadContext, so errors of one load do not carry into the next.
SceneBuilder MakeJsonSceneBuilder(std::string path, AssetLibrary* library) {
    return [path = std::move(path), library](Scene& scene) {
        LoadContext ctx(path);
        SceneLoader loader(library);
        const bool ok = loader.LoadFile(path, scene, ctx);
        ctx.LogErrors();
        return ok;
    };
}

} // namespace engine
