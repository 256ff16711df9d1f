/*
 * Writes a live scene or a single object back to the JSON form that the scene loader reads.
 * WriteTrees first collects the objects and the ids they already have, then gives the rest
 * generated ids, and only then writes entries. Component fields come out of the type registry with
 * references as object paths, which the Remap methods replace by ids. The id and path tables are
 * members rebuilt by each write, and whatever could not be written is noted in problems_.
 */
#include "engine/data/SceneWriter.h"

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

#include <fstream>

namespace engine {

namespace {
/// {"ref": "<path>"} or {"ref": ..., "component": "Type"}: what the codecs write for references.
bool IsPathRef(const json& v) {
    // The shape has to match exactly: {"ref": "A", "count": 1} is treated as an ordinary object
    // whose members are searched in turn.
    if (!v.is_object() || v.size() > 2) return false;
    auto ref = v.find("ref");
    if (ref == v.end() || !ref->is_string()) return false;
    return v.size() == 1 || (v.contains("component") && v["component"].is_string());
}

// A slash separates an id from a child path when references are read, so an id containing one
// could not be found again.
bool IsUsableId(const std::string& id) {
    return !id.empty() && id.find('/') == std::string::npos;
}
} // namespace

SceneWriter::SceneWriter(IdOf idOf) : idOf_(std::move(idOf)) {}

json SceneWriter::Write(const Scene& scene) {
    std::vector<const SceneObject*> roots;
    for (const auto& r : scene.Roots())
        if (!r->IsDestroyed()) roots.push_back(r.get());
    return json{{"scene", scene.Name()}, {"objects", WriteTrees(roots)}};
}

// Only this object's tree gets ids, so a reference from it to an object elsewhere in the scene is
// recorded as a problem.
json SceneWriter::WriteObject(const SceneObject& object) {
    return WriteTrees({&object}).at(0);
}

// The text is complete before the file is opened, since opening truncates it. Fields or components
// that had to be left out show up in problems_ but do not make this return false.
bool SceneWriter::SaveFile(const Scene& scene, const std::string& path) {
    const std::string text = Write(scene).dump(2) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out) {
        problems_.push_back(path + ": cannot be written");
        return false;
    }
    return true;
}

// Clears the problems of the previous write along with the tables, so problems_ describes the
// latest one only.
json SceneWriter::WriteTrees(const std::vector<const SceneObject*>& roots) {
    problems_.clear();
    ids_.clear();
    byId_.clear();
    byPath_.clear();
    // Loaded ids first, so a generated id never takes one of them.
    std::vector<const SceneObject*> stack(roots.rbegin(), roots.rend());
    std::vector<const SceneObject*> order;
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        byPath_.emplace(o->Path(), o);
        if (idOf_) {
            std::string id = idOf_(*o);
            // An object whose loaded id is unusable or already taken is left out of ids_ and
            // receives a generated id in AssignIds.
            if (IsUsableId(id) && byId_.emplace(id, o).second) ids_[o] = std::move(id);
        }
        const auto& kids = o->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->IsDestroyed()) stack.push_back(it->get());
    }
    // All ids must exist before any entry is written, because a field may refer to an object that
    // comes later.
    for (const SceneObject* o : roots)
        AssignIds(*o, "");
    json out = json::array();
    for (const SceneObject* o : roots)
        out.push_back(WriteEntry(*o));
    return out;
}

// Builds an id from the parent's id and the object's name. Under "Shop", two children named "Coin"
// become "Shop.Coin" and "Shop.Coin#2"; the number rises until the id is free, loaded ids
// included.
void SceneWriter::AssignIds(const SceneObject& o, const std::string& parentId) {
    auto known = ids_.find(&o);
    if (known == ids_.end()) {
        std::string name = o.name.empty() ? "Object" : o.name;
        // Names may contain a slash but ids may not, so "A/B" gives the id part "A_B" while the
        // written name stays unchanged.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        const std::string base = parentId.empty() ? name : parentId + "." + name;
        std::string id = base;
        for (int n = 2; byId_.count(id); ++n)
            id = base + "#" + std::to_string(n);
        byId_.emplace(id, &o);
        known = ids_.emplace(&o, std::move(id)).first;
    }
    // Children build on the parent's id, so renaming a child does not move its siblings' ids.
    const std::string id = known->second;
    for (const auto& child : o.Children())
        if (!child->IsDestroyed()) AssignIds(*child, id);
}

json SceneWriter::WriteEntry(const SceneObject& o) {
    json e = json::object();
    // at() throws for an object without an id, so this recursion has to skip the same destroyed
    // children as AssignIds does.
    e["id"] = ids_.at(&o);
    e["name"] = o.name;
    e["tag"] = o.tag;
    e["layer"] = o.layer;
    e["active"] = o.ActiveSelf();
    // Local values, because a child's entry is nested inside its parent's.
    e["position"] = Codec<Vec3>::Write(o.LocalPosition());
    e["rotation"] = Codec<Quat>::Write(o.LocalRotation());
    e["scale"] = Codec<Vec3>::Write(o.LocalScale());
    json comps = json::array();
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        json entry = WriteComponentEntry(*c);
        // Null marks a component of an unregistered type, which WriteComponentEntry has already
        // noted as a problem.
        if (!entry.is_null()) comps.push_back(std::move(entry));
    }
    if (!comps.empty()) e["components"] = std::move(comps);
    json kids = json::array();
    for (const auto& child : o.Children())
        if (!child->IsDestroyed()) kids.push_back(WriteEntry(*child));
    if (!kids.empty()) e["children"] = std::move(kids);
    return e;
}

// Lets the type write all its fields, then goes over them to drop run-time state and turn path
// references into ids.
json SceneWriter::WriteComponentEntry(const Component& c) {
    const std::string where = c.GetObjectPtr()->Path() + ": " + c.TypeName();
    const TypeInfo* type = Registry::Of(c);
    if (!type) {
        problems_.push_back(where + ": the component type is not registered; it is not written");
        return nullptr;
    }
    json out = type->WriteComponent(c);
    for (const FieldInfo* f : type->Fields()) {
        // The game sets run-time state as it plays; a scene file may not, so it is not written.
        if (f->runtimeState) {
            out.erase(f->name);
            continue;
        }
        json& value = out[f->name];
        const std::string at = where + "." + f->name;
        // The error text is not needed: when the field gives no object, RemapRef falls back to the
        // path and reports a failure itself.
        std::string ignored;
        // Direct refs and lists of refs: the field knows its exact target (paths can be ambiguous).
        if (IsPathRef(value)) {
            RemapRef(value, type->GetFieldObject(c, f->name, &ignored), at);
        } else if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                // Addresses one element as the field lookup expects it, for example "targets[0]".
                const std::string element = f->name + "[" + std::to_string(i) + "]";
                if (IsPathRef(value[i]))
                    RemapRef(value[i], type->GetFieldObject(c, element, &ignored), where + "." + element);
                else
                    RemapNested(value[i], where + "." + element);
            }
        } else {
            RemapNested(value, at);
        }
    }
    return out;
}

// Searches structs, lists and event lists to any depth for references and extends `where` on the
// way, as in "targets[2].object". Other values stay as they are.
void SceneWriter::RemapNested(json& value, const std::string& where) {
    if (IsPathRef(value)) {
        RemapRef(value, nullptr, where);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            RemapNested(value[i], where + "[" + std::to_string(i) + "]");
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            RemapNested(*it, where + "." + it.key());
    }
}

// Replaces the path by the target's id and leaves a "component" member alone. On failure the path
// stays in the value and a problem is recorded.
bool SceneWriter::RemapRef(json& ref, const SceneObject* target, const std::string& where) {
    const std::string path = ref["ref"].get<std::string>();
    if (!target) {
        // Refs nested in structs and event lists carry only the path; it names the first object
        // with that path, as resolving it in the running scene would.
        auto it = byPath_.find(path);
        if (it != byPath_.end()) target = it->second;
    }
    // A target can exist and still have no id here, when it lies outside the trees being written.
    auto id = target ? ids_.find(target) : ids_.end();
    if (id == ids_.end()) {
        problems_.push_back(where + ": refers to '" + path + "', which is not written");
        return false;
    }
    ref["ref"] = id->second;
    return true;
}

} // namespace engine
