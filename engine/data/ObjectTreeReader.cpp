/*
 * Turns JSON entries into scene objects in two passes. Build creates objects, template copies and
 * components, applies plain fields and fills the id table; Resolve then walks the same JSON and
 * sets component fields, when ids declared later in the data can be found too. The passes meet in
 * `built_`, which holds one record per visited entry, parents before children, and which Resolve
 * consumes through `cursor_`. So Build must have run for all entries before the first Resolve, and
 * Resolve must see the same JSON in the same order.
 */
#include "engine/data/ObjectTreeReader.h"

#include "engine/core/Lifecycle.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"

namespace engine {

namespace {
constexpr const char* kObjectKeys =
    "id, name, tag, layer, active, position, rotation, scale, components, children";
}

ObjectTreeReader::ObjectTreeReader(Scene& scene, AssetLibrary& library, LoadContext& ctx)
    : scene_(scene), library_(library), ctx_(ctx) {
    // The hook captures `this`, so it may be called only while this reader is alive.
    ctx_.findObject = [this](std::string_view id) { return FindId(id); };
    ctx_.templates = &library_;
    ctx_.sceneData = true;
}

// Only the part before the first '/' is an id; the rest is a path below that object.
// "panel/Title/Icon" looks up "panel" and then asks it for "Title/Icon". Without a slash the whole
// text is the id.
SceneObject* ObjectTreeReader::FindId(std::string_view id) const {
    size_t slash = id.find('/');
    auto it = ids_.find(std::string(id.substr(0, slash)));
    if (it == ids_.end()) return nullptr;
    if (slash == std::string_view::npos) return it->second;
    return it->second->Find(id.substr(slash + 1));
}

// The scene takes ownership and the tree starts as a root; with no parent it stays one.
SceneObject* ObjectTreeReader::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    // The scene is not live, so adopting runs no hooks; SetParent keeps the template's local pose.
    SceneObject* raw = scene_.AdoptRoot(std::move(tree));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// The result says whether the key is known, not whether its value was good. A bad value still
// returns true, so callers don't report it a second time as an unknown key.
bool ObjectTreeReader::ApplyObjectField(SceneObject& o, const std::string& key, const json& value,
                                        const JsonPath& at) {
    if (key == "name") {
        Codec<std::string>::Read(value, o.name, ctx_, at);
    } else if (key == "tag") {
        Codec<std::string>::Read(value, o.tag, ctx_, at);
    } else if (key == "layer") {
        int64_t layer = 0;
        if (detail::ReadInt64(value, 0, 31, layer, ctx_, at)) o.layer = static_cast<int>(layer);
    } else if (key == "active") {
        bool active = true;
        if (Codec<bool>::Read(value, active, ctx_, at)) o.SetActive(active);
    } else if (key == "position") {
        Vec3 p;
        // Set only after a successful read, as with the other values read into a local, so a bad
        // value leaves what the new object or the template copy already had.
        if (Codec<Vec3>::Read(value, p, ctx_, at)) o.SetLocalPosition(p);
    } else if (key == "rotation") {
        Quat q;
        if (Codec<Quat>::Read(value, q, ctx_, at)) o.SetLocalRotation(q);
    } else if (key == "scale") {
        Vec3 s;
        if (Codec<Vec3>::Read(value, s, ctx_, at)) o.SetLocalScale(s);
    } else {
        return false;
    }
    return true;
}

// [SECTION] Pass 1: objects, instances, components, ids

SceneObject* ObjectTreeReader::Build(const json& entry, SceneObject* parent, const JsonPath& at) {
    // The record is added before any early return, so a refused entry still takes a slot. If the
    // second of three children is bad, the third keeps its own record and Resolve stays in step.
    // The code holds an index because nested Build calls append to `built_`.
    const size_t record = built_.size();
    built_.emplace_back();
    // Resolve() stops at the same entry: its record has no object.
    if (depth_ >= kMaxObjectDepth) {
        ctx_.Error(at, "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                           " levels; the entry and its children are not built");
        return nullptr;
    }
    if (!entry.is_object()) {
        ctx_.Error(at, "expected an object entry, got " + DescribeJson(entry));
        return nullptr;
    }
    SceneObject* o = nullptr;
    auto templ = entry.find("template");
    if (templ != entry.end()) {
        if (!templ->is_string()) {
            ctx_.Error(at.Key("template"), "expected a template name, got " + DescribeJson(*templ));
            return nullptr;
        }
        SceneObject* source = library_.Template(templ->get<std::string>(), ctx_, at.Key("template"));
        // Returning here also drops the entry's children: they get no records, and Resolve turns
        // back at this empty one without looking for them.
        if (!source) return nullptr;
        // Fields and overrides below are applied to the copy, not to the library's template.
        o = Place(CopyTree(*source), parent);
        built_[record].instance = true;
    } else {
        // The first string among "name" and "id" wins, else "Object": {"id": "door"} makes an
        // object named "door". A "name" that isn't a string is passed over here and reaches the
        // field loop below.
        std::string name = "Object";
        if (auto n = entry.find("name"); n != entry.end() && n->is_string())
            name = n->get<std::string>();
        else if (auto id = entry.find("id"); id != entry.end() && id->is_string())
            name = id->get<std::string>();
        o = scene_.CreateObject(std::move(name), parent);
    }
    // Stored before the steps below because ApplyOverrides and AddComponents reach the object
    // through its record.
    built_[record].object = o;
    const bool instance = built_[record].instance;

    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const JsonPath here = at.Key(key);
        if (key == "template" || key == "components" || key == "children") continue;
        // On an entry without a template, "overrides" is not skipped and ends up reported as an
        // unknown key.
        if (key == "overrides" && instance) continue;
        if (key == "id") {
            // FindId cuts at the first '/', so an id containing one could not be looked up.
            if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
                it->get_ref<const std::string&>().find('/') != std::string::npos) {
                ctx_.Error(here, "expected an id (a non-empty string without '/'), got " + DescribeJson(*it));
                continue;
            }
            const std::string& id = it->get_ref<const std::string&>();
            // try_emplace keeps the first owner of an id, so references go on pointing to it. The
            // later object is still built, only without an id.
            auto [pos, added] = ids_.try_emplace(id, o);
            if (!added) {
                ctx_.Error(here, "duplicate id '" + id + "' (first declared at " + idPaths_[id] + ")");
                continue;
            }
            // Kept as text because a JsonPath is a view into the callers' stack and would dangle
            // by the time a duplicate turns up.
            idPaths_[id] = at.ToString();
            continue;
        }
        if (!ApplyObjectField(*o, key, *it, here))
            ctx_.Error(here, "unknown key '" + key + "' in an object entry (expected " + kObjectKeys +
                                 (instance ? ", template, overrides)" : ")"));
    }
    // The order matters: overrides come after the entry's own fields, so they win where both set
    // "position", and before its added children, so an override path is looked up in the
    // template's own tree alone.
    if (instance)
        if (auto ov = entry.find("overrides"); ov != entry.end())
            ApplyOverrides(record, *ov, at.Key("overrides"));
    if (auto comps = entry.find("components"); comps != entry.end())
        AddComponents(record, *comps, at.Key("components"));
    if (auto kids = entry.find("children"); kids != entry.end()) {
        const JsonPath here = at.Key("children");
        if (!kids->is_array()) {
            ctx_.Error(here, "expected an array of object entries, got " + DescribeJson(*kids));
        } else {
            // Raised only around the child loop, so top-level entries run at depth 0 and
            // kMaxObjectDepth levels can be built before the check at the top refuses the next.
            ++depth_;
            for (size_t i = 0; i < kids->size(); ++i)
                Build((*kids)[i], o, here.Index(static_cast<int>(i)));
            --depth_;
        }
    }
    return o;
}

// Applies plain fields at once but only checks the shape of "components" maps. Their values may
// refer to ids not declared yet, so ResolveOverrides applies them in the second pass.
void ObjectTreeReader::ApplyOverrides(size_t record, const json& overrides, const JsonPath& at) {
    if (!overrides.is_object()) {
        ctx_.Error(at, "expected an object of overrides, got " + DescribeJson(overrides));
        return;
    }
    SceneObject& root = *built_[record].object;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const JsonPath here = at.Key(key);
        if (key == "components") {
            if (!it->is_object()) ctx_.Error(here, "expected {\"Type\": {fields}}, got " + DescribeJson(*it));
        } else if (key == "children") {
            if (!it->is_object()) {
                ctx_.Error(here, "expected {\"child/path\": {overrides}}, got " + DescribeJson(*it));
                continue;
            }
            for (auto c = it->begin(); c != it->end(); ++c) {
                const JsonPath childAt = here.Key(c.key());
                SceneObject* child = root.Find(c.key());
                // Pushed even when null, so that position i here belongs to the i-th key of
                // "children": with "A" missing and "B" found the list is null, B. The pointer is
                // kept because an override can rename the child, and the second pass should not
                // depend on its path.
                built_[record].overrideTargets.push_back(child);
                if (!child) {
                    ctx_.Error(childAt, "the template has no child '" + c.key() + "'");
                    continue;
                }
                if (!c->is_object()) {
                    ctx_.Error(childAt, "expected an object of overrides, got " + DescribeJson(*c));
                    continue;
                }
                for (auto f = c->begin(); f != c->end(); ++f) {
                    if (f.key() == "components") {
                        if (!f->is_object())
                            ctx_.Error(childAt.Key("components"),
                                       "expected {\"Type\": {fields}}, got " + DescribeJson(*f));
                    } else if (!ApplyObjectField(*child, f.key(), *f, childAt.Key(f.key()))) {
                        ctx_.Error(childAt.Key(f.key()),
                                   "unknown key '" + f.key() +
                                       "' in a child override (expected name, tag, layer, active, position, "
                                       "rotation, scale, components)");
                    }
                }
            }
        } else if (!ApplyObjectField(root, key, *it, here)) {
            ctx_.Error(here,
                       "unknown key '" + key +
                           "' in overrides (expected name, tag, layer, active, position, rotation, scale, "
                           "components, children)");
        }
    }
}

void ObjectTreeReader::AddComponents(size_t record, const json& list, const JsonPath& at) {
    if (!list.is_array()) {
        ctx_.Error(at, "expected an array of components, got " + DescribeJson(list));
        return;
    }
    for (size_t k = 0; k < list.size(); ++k) {
        const JsonPath here = at.Index(static_cast<int>(k));
        const json& e = list[k];
        Component* created = nullptr;
        const TypeInfo* type = nullptr;
        if (!e.is_object()) {
            ctx_.Error(here, "expected a component {\"type\": ...}, got " + DescribeJson(e));
        } else if (auto t = e.find("type"); t == e.end() || !t->is_string()) {
            ctx_.Error(here.Key("type"), "expected a component type name, got " +
                                             (t == e.end() ? std::string("nothing") : DescribeJson(*t)));
        } else if (type = Registry::Find(t->get_ref<const std::string&>()); !type || !type->IsComponent()) {
            ctx_.Error(here.Key("type"), "unknown component type '" + t->get<std::string>() + "'");
            type = nullptr;
        } else if (!type->CanCreate()) {
            ctx_.Error(here.Key("type"),
                       "component type '" + type->Name() + "' cannot be created (abstract)");
            type = nullptr;
        } else {
            // Attached with the values Create gave it; its fields wait for the second pass.
            created = built_[record].object->AttachComponent(type->Create());
        }
        // One pair per array element, null for a refused one, so index k still matches the JSON in
        // Resolve. If element 0 has an unknown type, element 1 still gets its own fields.
        built_[record].components.emplace_back(created, created ? type : nullptr);
    }
}

// [SECTION] Pass 2: fields and component overrides

void ObjectTreeReader::SetComponentFields(Component& c, const TypeInfo& type, const json& fields,
                                          const JsonPath& at, bool skipType) {
    if (!fields.is_object()) {
        ctx_.Error(at, "expected an object of " + type.Name() + " fields, got " + DescribeJson(fields));
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // In a "components" array "type" names the component and is not a field. In overrides the
        // type is the map's key, so callers pass false and a "type" there is handled like the
        // other fields.
        if (skipType && it.key() == "type") continue;
        // The result is not used to stop the loop, so the fields after a refused one are still
        // tried.
        type.SetField(c, it.key(), *it, ctx_, at.Key(it.key()));
    }
}

void ObjectTreeReader::ResolveComponentMap(SceneObject& o, const json& map, const JsonPath& at) {
    if (!map.is_object()) return; // reported in pass 1
    for (auto it = map.begin(); it != map.end(); ++it) {
        const JsonPath here = at.Key(it.key());
        const TypeInfo* type = Registry::Find(it.key());
        if (!type || !type->IsComponent()) {
            ctx_.Error(here, "unknown component type '" + it.key() + "'");
            continue;
        }
        // For an instance's root this also finds components the entry itself added, since
        // AddComponents attached them in the first pass.
        Component* c = type->FindOn(o);
        if (!c) {
            ctx_.Error(here, "object '" + o.name + "' has no " + it.key() + " component to override");
            continue;
        }
        SetComponentFields(*c, *type, *it, here, false);
    }
}

void ObjectTreeReader::ResolveOverrides(const Built& built, const json& overrides, const JsonPath& at) {
    if (!overrides.is_object()) return;
    if (auto comps = overrides.find("components"); comps != overrides.end())
        ResolveComponentMap(*built.object, *comps, at.Key("components"));
    auto kids = overrides.find("children");
    if (kids == overrides.end() || !kids->is_object()) return;
    size_t i = 0;
    // `i` advances in the loop header so that a `continue` can't put it out of step with the keys
    // ApplyOverrides recorded.
    for (auto c = kids->begin(); c != kids->end(); ++c, ++i) {
        SceneObject* child = i < built.overrideTargets.size() ? built.overrideTargets[i] : nullptr;
        if (!child || !c->is_object()) continue;
        if (auto comps = c->find("components"); comps != c->end())
            ResolveComponentMap(*child, *comps, at.Key("children").Key(c.key()).Key("components"));
    }
}

void ObjectTreeReader::Resolve(const json& entry, const JsonPath& at) {
    if (cursor_ >= built_.size()) return;
    const size_t record = cursor_++;
    // The cursor has already moved past this record, but the children must not be visited: Build
    // made no records for them, and descending would use up those of the following entries.
    if (!built_[record].object) return;
    if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array()) {
        const JsonPath here = at.Key("components");
        // Elements and recorded pairs match by index, and the second bound keeps k inside the
        // recorded list. Refused elements have a null component and are passed over.
        for (size_t k = 0; k < comps->size() && k < built_[record].components.size(); ++k) {
            auto [c, type] = built_[record].components[k];
            if (c) SetComponentFields(*c, *type, (*comps)[k], here.Index(static_cast<int>(k)), true);
        }
    }
    // Runs after the entry's own component fields, so an override wins when both set the same
    // field of one component.
    if (built_[record].instance)
        if (auto ov = entry.find("overrides"); ov != entry.end())
            ResolveOverrides(built_[record], *ov, at.Key("overrides"));
    // Children come last and in array order, as in Build: an entry with children B and C reads
    // records 0, 1 and 2, and anything nested in B comes before C in both passes.
    if (auto kids = entry.find("children"); kids != entry.end() && kids->is_array()) {
        const JsonPath here = at.Key("children");
        for (size_t i = 0; i < kids->size(); ++i)
            Resolve((*kids)[i], here.Index(static_cast<int>(i)));
    }
}

} // namespace engine
