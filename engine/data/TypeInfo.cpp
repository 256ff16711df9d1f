/*
 * Looks up, reads, writes and calls the registered members of a type by name, using the
 * type-erased functions that TypeBuilder stores. Member lookups go through a flattened table that
 * joins a type's own fields and methods with those of its registered bases. Component access first
 * turns the Component into a pointer to the registered type, then walks a chain of upcasts to the
 * class that owns the member. Statics skip both steps and are searched only on the type itself.
 * Setting and reading whole values reports failures through LoadContext, while getters and calls
 * fill an optional error string.
 */
#include "engine/data/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Codec.h"
#include "engine/data/Registry.h"

#include <charconv>

namespace engine {

namespace {

// With a null `error` the text goes to the log, so a caller that passes no string still leaves a
// trace of the failure.
void Report(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    else
        Log::Error(text);
}

/// Splits "StairGrownUps[2]" into the name and 2; a plain name gives index -1.
bool SplitIndex(std::string_view path, std::string_view& name, int& index) {
    // Set before the checks because callers take a negative index to mean the whole value.
    index = -1;
    size_t open = path.find('[');
    if (open == std::string_view::npos) {
        name = path;
        return !name.empty();
    }
    // back() is valid here: a '[' was found, so the path has at least one character. An `open` of
    // 0 would mean an index without a name.
    if (path.back() != ']' || open == 0) return false;
    name = path.substr(0, open);
    // For "StairGrownUps[2]", `open` is 13 and the size 16, so this takes 16 - 13 - 2 = 1
    // character from position 14: "2".
    std::string_view digits = path.substr(open + 1, path.size() - open - 2);
    if (digits.empty()) return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it can't use and accepts a minus sign, so "2x" is
    // refused by the end check and "-1" by the sign check. Values too large for int fail through
    // `ec`.
    return ec == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

/// One element or the whole value of a field, with the errors named after `label`.
json ReadFieldValue(const FieldInfo& f, const void* owner, int index, const std::string& label,
                    std::string* error) {
    // `owner` may be null for statics, whose accessor ignores it.
    if (index < 0) return f.write(owner);
    int size = f.size(owner);
    // MakeField gives non-list fields a size of -1, which tells them apart from an empty list with
    // size 0.
    if (size < 0) {
        Report(error, label + " is not a list");
        return nullptr;
    }
    if (index >= size) {
        Report(error, label + ": index " + std::to_string(index) + " is out of range (" +
                          std::to_string(size) + " elements)");
        return nullptr;
    }
    return f.element(owner, index);
}

} // namespace

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "none";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Double:
        return "double";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::String:
        return "string";
    }
    return "?";
}

TypeInfo::TypeInfo(std::string name, std::type_index type, TypeKind kind)
    : name_(std::move(name)), type_(type), kind_(kind) {}

std::unique_ptr<Component> TypeInfo::Create() const {
    return create_ ? create_() : nullptr;
}

// The cast decides, so a type without a cast function matches no component.
bool TypeInfo::Is(const Component& c) const {
    return cast_ && cast_(const_cast<Component*>(&c)) != nullptr;
}

// Types are compared by address, then each registered base is searched recursively. A base the
// Registry can't find is skipped, which also cuts off whatever lies above it.
bool TypeInfo::IsA(const TypeInfo& base) const {
    if (this == &base) return true;
    for (const BaseLink& b : bases_)
        if (const TypeInfo* t = Registry::Find(b.type); t && t->IsA(base)) return true;
    return false;
}

// Returns the first match in component order, passing over components already marked destroyed.
Component* TypeInfo::FindOn(const SceneObject& o) const {
    for (const auto& c : o.Components())
        if (!c->IsDestroyed() && Is(*c)) return c.get();
    return nullptr;
}

/// Scene data may not set what the code itself sets while the game runs.
static bool RefuseRunTimeState(const FieldInfo& f, const std::string& typeName, LoadContext& ctx, const JsonPath& at) {
    // The refusal depends on the context: the same field can be set when `sceneData` is off, which
    // is how tools and scenarios reach it.
    if (!f.runtimeState || !ctx.sceneData) return false;
    ctx.Error(at, "'" + f.name + "' of " + typeName + " is run-time state (set by the game while it runs); "
                  "scene files cannot set it");
    return true;
}

// The result must be the address of the registered type itself, since the field accessors
// static_cast this void* straight back to that type.
void* TypeInfo::Self(const Component& c) const {
    return cast_ ? cast_(const_cast<Component*>(&c)) : nullptr;
}

// [SECTION] Flattened members (own and inherited)

const TypeInfo::Flat& TypeInfo::Flatten() const {
    // The table is cached until the Registry's generation number changes. Its entries point into
    // the field and method lists of this type and its bases, so callers shouldn't keep a Member
    // across a registration change.
    const uint64_t generation = Registry::Generation();
    if (flat_.generation == generation) return flat_;
    // Built aside and moved in only when complete, so an exception during collection leaves the
    // old table in place.
    Flat flat;
    std::vector<Upcast> chain;
    Collect(chain, flat, 0);
    flat.generation = generation;
    flat_ = std::move(flat);
    return flat_;
}

void TypeInfo::Collect(std::vector<Upcast>& chain, Flat& out, int depth) const {
    if (depth > 32) return; // registered bases cannot cycle in C++; guard against a bad table anyway
    // Bases go first so that this type's own members can replace theirs below. `chain` holds the
    // upcasts from the starting type to the current one, most derived first: for C deriving from B
    // deriving from A, members of A get {C to B, B to A}.
    for (const BaseLink& b : bases_) {
        const TypeInfo* base = Registry::Find(b.type);
        if (!base) continue;
        chain.push_back(b.upcast);
        base->Collect(chain, out, depth + 1);
        // Each Member took its own copy of the chain, so popping here doesn't affect those already
        // collected.
        chain.pop_back();
    }
    // A derived registration of the same name replaces the base's.
    for (const FieldInfo& f : fields_) {
        // A replacement keeps the position of the base's entry but takes this type's info and
        // chain, so names stay unique and the order stays stable.
        Member<FieldInfo> m{&f, chain};
        auto it = std::find_if(out.fields.begin(), out.fields.end(),
                               [&](auto& e) { return e.info->name == f.name; });
        if (it != out.fields.end())
            *it = std::move(m);
        else
            out.fields.push_back(std::move(m));
    }
    for (const MethodInfo& f : methods_) {
        Member<MethodInfo> m{&f, chain};
        auto it = std::find_if(out.methods.begin(), out.methods.end(),
                               [&](auto& e) { return e.info->name == f.name; });
        if (it != out.methods.end())
            *it = std::move(m);
        else
            out.methods.push_back(std::move(m));
    }
}

const TypeInfo::Member<FieldInfo>* TypeInfo::FindMember(std::string_view name) const {
    for (const auto& m : Flatten().fields)
        if (m.info->name == name) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& m : Flatten().fields)
        out.push_back(m.info);
    return out;
}

std::vector<std::string> TypeInfo::ShortLists(const Component& c) const {
    std::vector<std::string> out;
    for (const auto& m : Flatten().fields) {
        if (m.info->minLength <= 0) continue;
        // GetField returns the whole list because the name carries no index. A value that isn't an
        // array counts as 0 entries, and so is reported.
        const json v = GetField(c, m.info->name);
        const int n = v.is_array() ? static_cast<int>(v.size()) : 0;
        if (n < m.info->minLength)
            out.push_back(name_ + "." + m.info->name + " has " + std::to_string(n) + " entries, needs at least " +
                          std::to_string(m.info->minLength));
    }
    return out;
}

std::vector<const MethodInfo*> TypeInfo::Methods() const {
    std::vector<const MethodInfo*> out;
    for (const auto& m : Flatten().methods)
        out.push_back(m.info);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const auto* m = FindMember(name);
    return m ? m->info : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& m : Flatten().methods)
        if (m.info->name == name) return m.info;
    return nullptr;
}

// Collect and IsA silently pass over unregistered bases; this is where they become visible.
std::vector<std::string> TypeInfo::MissingBases() const {
    std::vector<std::string> out;
    for (const BaseLink& b : bases_)
        if (!Registry::Find(b.type)) out.push_back(detail::CppName(b.type));
    return out;
}

// [SECTION] Component fields and methods

bool TypeInfo::SetField(Component& c, std::string_view name, const json& value, LoadContext& ctx) const {
    return SetField(c, name, value, ctx, JsonPath(name));
}

// Takes a plain name, not a path: "Name[0]" is looked up as written and not split. Exceptions
// thrown by a codec or by SetEnabled become context errors here.
bool TypeInfo::SetField(Component& c, std::string_view name, const json& value, LoadContext& ctx,
                        const JsonPath& at) const {
    void* self = Self(c);
    if (!self) {
        ctx.Error(at, std::string("the component is a ") + c.TypeName() + ", not a " + name_);
        return false;
    }
    try {
        // Handled ahead of the lookup, so "enabled" reaches the component's own switch even if a
        // field is registered under that name. A failed read returns before SetEnabled and leaves
        // the switch as it was.
        if (name == "enabled") {
            bool on = true;
            if (!Codec<bool>::Read(value, on, ctx, at)) return false;
            c.SetEnabled(on);
            return true;
        }
        const auto* m = FindMember(name);
        if (!m) {
            ctx.Error(at, "unknown field '" + std::string(name) + "' of " + name_);
            return false;
        }
        if (RefuseRunTimeState(*m->info, name_, ctx, at)) return false;
        return m->info->read(m->Owner(self), value, ctx, at);
    } catch (const std::exception& e) {
        ctx.Error(at, std::string("failed: ") + e.what());
        return false;
    }
}

json TypeInfo::GetField(const Component& c, std::string_view path, std::string* error) const {
    std::string_view name;
    int index = -1;
    if (!SplitIndex(path, name, index)) {
        Report(error, name_ + ": bad field path '" + std::string(path) + "' (expected Name or Name[index])");
        return nullptr;
    }
    void* self = Self(c);
    if (!self) {
        Report(error, std::string("the component is a ") + c.TypeName() + ", not a " + name_);
        return nullptr;
    }
    // Only the bare name means the component's switch; "enabled[0]" falls through to the
    // registered fields.
    if (name == "enabled" && index < 0) return c.IsEnabled();
    const auto* m = FindMember(name);
    if (!m) {
        Report(error, "unknown field '" + std::string(name) + "' of " + name_);
        return nullptr;
    }
    return ReadFieldValue(*m->info, m->Owner(self), index, name_ + "." + std::string(name), error);
}

SceneObject* TypeInfo::GetFieldObject(const Component& c, std::string_view path, std::string* error) const {
    std::string_view name;
    int index = -1;
    if (!SplitIndex(path, name, index)) {
        Report(error, name_ + ": bad field path '" + std::string(path) + "' (expected Name or Name[index])");
        return nullptr;
    }
    void* self = Self(c);
    const auto* m = self ? FindMember(name) : nullptr;
    if (!m) {
        Report(error, "unknown field '" + std::string(name) + "' of " + name_);
        return nullptr;
    }
    void* owner = m->Owner(self);
    const std::string label = name_ + "." + std::string(path);
    // Checked here because `target` returns null alike for a bad index and for an empty reference;
    // this keeps the two messages apart.
    if (index >= 0) {
        int size = m->info->size(owner);
        if (size < 0 || index >= size) {
            Report(error,
                   label + (size < 0 ? " is not a list"
                                     : ": index out of range (" + std::to_string(size) + " elements)"));
            return nullptr;
        }
    }
    // Without an index a single reference gives its target, while a list goes through the bounds
    // check in its `target` with -1 and ends as "points at no object".
    if (SceneObject* o = m->info->target(owner, index)) return o;
    Report(error, label + " points at no object");
    return nullptr;
}

bool TypeInfo::InvokeMethod(Component& c, std::string_view name, const json& arg, std::string* error,
                            json* result) const {
    const std::string label = name_ + "." + std::string(name);
    void* self = Self(c);
    if (!self) {
        Report(error, label + ": the component is a " + c.TypeName() + ", not a " + name_);
        return false;
    }
    for (const auto& m : Flatten().methods) {
        if (m.info->name != name) continue;
        std::string why;
        // A JSON null `arg` means no argument. For methods registered through TypeBuilder, a bad
        // argument or an exception in the call comes back as false with the reason in `why`.
        if (m.info->invoke(m.Owner(self), arg, result, why)) return true;
        Report(error, label + ": " + why);
        return false;
    }
    Report(error, "unknown method '" + std::string(name) + "' of " + name_);
    return false;
}

// [SECTION] Statics

json TypeInfo::GetStatic(std::string_view path, std::string* error) const {
    std::string_view name;
    int index = -1;
    if (!SplitIndex(path, name, index)) {
        Report(error, name_ + ": bad static path '" + std::string(path) + "'");
        return nullptr;
    }
    // Statics have no owning object, hence the null owner; inherited ones are not searched.
    for (const FieldInfo& f : statics_)
        if (f.name == name) return ReadFieldValue(f, nullptr, index, name_ + "." + std::string(name), error);
    Report(error, "unknown static field '" + std::string(name) + "' of " + name_);
    return nullptr;
}

bool TypeInfo::SetStatic(std::string_view name, const json& value, LoadContext& ctx) const {
    const std::string label = name_ + "." + std::string(name);
    for (const FieldInfo& f : statics_) {
        if (f.name != name) continue;
        try {
            return f.read(nullptr, value, ctx, JsonPath(label));
        } catch (const std::exception& e) {
            ctx.Error(JsonPath(label), std::string("failed: ") + e.what());
            return false;
        }
    }
    ctx.Error(JsonPath(label), "unknown static field '" + std::string(name) + "' of " + name_);
    return false;
}

bool TypeInfo::InvokeStatic(std::string_view name, const json& args, std::string* error, json* result) const {
    const std::string label = name_ + "." + std::string(name);
    for (const StaticMethodInfo& m : staticMethods_) {
        if (m.name != name) continue;
        // Normalizes the arguments to a list: null becomes [], 5 becomes [5], and [1, 2] stays as
        // it is. An array is therefore always read as the argument list, never as one argument.
        json list = args.is_null() ? json::array() : args.is_array() ? args : json::array({args});
        // The count must match before the call, because ReadArgs indexes the list without checking
        // its length.
        if (list.size() != m.args.size()) {
            Report(error, label + " takes " + std::to_string(m.args.size()) + " argument(s), got " +
                              std::to_string(list.size()));
            return false;
        }
        std::string why;
        if (m.invoke(list, result, why)) return true;
        Report(error, label + ": " + why);
        return false;
    }
    Report(error, "unknown static method '" + std::string(name) + "' of " + name_);
    return false;
}

// [SECTION] Whole values

bool TypeInfo::ReadObject(void* owner, const json& object, LoadContext& ctx, const JsonPath& at) const {
    // One bad key doesn't stop the loop, so a single pass reports the errors of all keys. Fields
    // read successfully stay set even when the result is false. `owner` must point at an object of
    // this exact registered type, as nothing here can check it.
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const JsonPath here = at.Key(it.key());
        const auto* m = FindMember(it.key());
        if (!m) {
            ctx.Error(here, "unknown field '" + it.key() + "' of " + name_);
            ok = false;
            continue;
        }
        if (RefuseRunTimeState(*m->info, name_, ctx, here)) {
            ok = false;
            continue;
        }
        // The read stands left of && so that it still runs after an earlier failure.
        ok = m->info->read(m->Owner(owner), it.value(), ctx, here) && ok;
    }
    return ok;
}

// Includes run-time state fields, which ReadObject refuses when the context is for scene data.
json TypeInfo::WriteObject(const void* owner) const {
    json out = json::object();
    for (const auto& m : Flatten().fields)
        out[m.info->name] = m.info->write(m.Owner(const_cast<void*>(owner)));
    return out;
}

json TypeInfo::WriteComponent(const Component& c) const {
    json out = json::object();
    // Written before the fields, so a field registered as "type" or "enabled" would overwrite
    // these entries.
    out["type"] = name_;
    out["enabled"] = c.IsEnabled();
    void* self = Self(c);
    // A component of another type yields just the two entries above, with no error.
    if (!self) return out;
    for (const auto& m : Flatten().fields)
        out[m.info->name] = m.info->write(m.Owner(self));
    return out;
}

} // namespace engine
