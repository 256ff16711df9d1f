/*
 * Holds one process-wide set of tables of component types, structs and enums, and answers lookups
 * in them by name or by C++ type. The templates behind the MS_REGISTER macros call Add or AddEnum
 * during static initialisation, then fill the entry they get back. Later the codecs, the scene
 * code and tools read the same tables through Find, Of and FindEnum. Create and the static-member
 * calls first look the type up by name and then hand the work to its TypeInfo. Registration
 * mistakes do not stop the program; they collect until Problems() is asked for them.
 */
#include "engine/data/Registry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// The two vectors own the entries and the maps only point at them. Each entry has its own
// allocation, so growing a vector does not move it, and one displaced from a map by a second
// registration stays valid for whoever already holds its pointer.
struct Store {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    // std::less<> allows lookup by string_view without building a string. The sorted order is also
    // what makes Types() and Enums() come out by name.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, EnumInfo*, std::less<>> enumByName;
    std::unordered_map<std::type_index, EnumInfo*> enumByType;
    std::vector<std::string> problems;
    uint64_t generation = 0;
};

// Function-local: registration runs during static initialisation of other files.
Store& TheStore() {
    static Store store;
    return store;
}

/// "game::SteerController" -> "SteerController": names match MS_COMPONENT's TypeName().
std::string SimpleName(const char* name) {
    std::string_view s(name);
    size_t colon = s.rfind("::");
    if (colon != std::string_view::npos) s = s.substr(colon + 2);
    // The macros turn their argument into text, so a type written as "game:: Mover" would
    // otherwise keep a blank in front of its name.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s);
}

// Without an `error` string to fill, the text goes to the log, so a failure is not lost when the
// caller passes nullptr.
void Report(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    else
        Log::Error(text);
}

} // namespace

// The returned entry has no fields or factory yet; RegisterComponent and RegisterStruct fill it
// through this reference right after the call.
TypeInfo& Registry::Add(const char* name, std::type_index type, TypeKind kind) {
    Store& s = TheStore();
    ++s.generation;
    std::string simple = SimpleName(name);
    auto info = std::make_unique<TypeInfo>(simple, type, kind);
    TypeInfo* raw = info.get();
    s.types.push_back(std::move(info));
    // Only the short name is compared, so game::Mover and ui::Mover collide. The name then leads
    // to the later one, while byType still finds both by their C++ types.
    if (s.byName.count(simple))
        s.problems.push_back("type '" + simple + "' is registered twice; the later registration wins");
    s.byName[simple] = raw;
    s.byType[type] = raw;
    return *raw;
}

void Registry::AddEnum(const char* name, std::type_index type, std::vector<EnumInfo::Value> values) {
    Store& s = TheStore();
    ++s.generation;
    std::string simple = SimpleName(name);
    // Compares each name with those before it, and must run before `values` is moved away below.
    // Two names that share a number are accepted.
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (values[i].name == values[j].name)
                s.problems.push_back("enum '" + simple + "' names '" + values[i].name + "' twice");
    auto info = std::make_unique<EnumInfo>(simple, std::move(values));
    EnumInfo* raw = info.get();
    s.enums.push_back(std::move(info));
    if (s.enumByName.count(simple)) s.problems.push_back("enum '" + simple + "' is registered twice");
    s.enumByName[simple] = raw;
    s.enumByType[type] = raw;
}

uint64_t Registry::Generation() {
    return TheStore().generation;
}

const TypeInfo* Registry::Find(std::string_view typeName) {
    const Store& s = TheStore();
    auto it = s.byName.find(typeName);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    const Store& s = TheStore();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

// The dynamic C++ type decides first, and TypeName() is the fallback for a class that is not
// registered itself but reports a registered name.
const TypeInfo* Registry::Of(const Component& c) {
    if (const TypeInfo* t = Find(std::type_index(typeid(c)))) return t;
    return Find(std::string_view(c.TypeName()));
}

const EnumInfo* Registry::FindEnum(std::string_view enumName) {
    const Store& s = TheStore();
    auto it = s.enumByName.find(enumName);
    return it == s.enumByName.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
    const Store& s = TheStore();
    auto it = s.enumByType.find(type);
    return it == s.enumByType.end() ? nullptr : it->second;
}

// Walks the name table, so a type whose name was taken over by a later registration is not listed.
std::vector<const TypeInfo*> Registry::Types() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : TheStore().byName)
        out.push_back(t);
    return out;
}

std::vector<const EnumInfo*> Registry::Enums() {
    std::vector<const EnumInfo*> out;
    for (auto& [name, e] : TheStore().enumByName)
        out.push_back(e);
    return out;
}

// Missing bases are looked for on each call and not while registering, because the order of static
// initialisation across .cpp files is unspecified and a base may register after the type that
// names it.
std::vector<std::string> Registry::Problems() {
    std::vector<std::string> out = TheStore().problems;
    for (const TypeInfo* t : Types())
        out.insert(out.end(), t->RegistrationProblems().begin(), t->RegistrationProblems().end());
    for (const TypeInfo* t : Types())
        for (const std::string& base : t->MissingBases())
            out.push_back("type '" + t->Name() + "' names base " + base + ", which is not registered");
    return out;
}

std::unique_ptr<Component> Registry::Create(std::string_view typeName, std::string* error) {
    const TypeInfo* t = Find(typeName);
    // A registered struct is reported as unknown too, since only components can be created here.
    if (!t || !t->IsComponent()) {
        Report(error, "unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    // RegisterComponent installs a factory only when the class is concrete and has a default
    // constructor.
    if (!t->CanCreate()) {
        Report(error, "component type '" + std::string(typeName) + "' cannot be created (abstract)");
        return nullptr;
    }
    return t->Create();
}

json Registry::GetStatic(std::string_view type, std::string_view name, std::string* error) {
    const TypeInfo* t = Find(type);
    if (!t) {
        Report(error, "unknown type '" + std::string(type) + "'");
        // The result is a JSON null, so a caller tells this failure from a null value by the error
        // text.
        return nullptr;
    }
    return t->GetStatic(name, error);
}

bool Registry::SetStatic(std::string_view type, std::string_view name, const json& value, LoadContext& ctx) {
    const TypeInfo* t = Find(type);
    if (!t) {
        // There is no document position for a static, so the type name serves as the path of the
        // error.
        ctx.Error(JsonPath(type), "unknown type '" + std::string(type) + "'");
        return false;
    }
    return t->SetStatic(name, value, ctx);
}

bool Registry::InvokeStatic(std::string_view type, std::string_view name, const json& args,
                            std::string* error, json* result) {
    const TypeInfo* t = Find(type);
    if (!t) {
        Report(error, "unknown type '" + std::string(type) + "'");
        return false;
    }
    return t->InvokeStatic(name, args, error, result);
}

// [SECTION] Lookups the codecs use (declared in Codec.h)

const TypeInfo* detail::TypeFor(std::type_index type) {
    // Registry.h includes Codec.h, so the codecs reach the registry through these forwarding
    // functions instead of including it back.
    return Registry::Find(type);
}

const EnumInfo* detail::EnumFor(std::type_index type) {
    return Registry::FindEnum(type);
}

const TypeInfo* detail::TypeNamed(std::string_view name) {
    return Registry::Find(name);
}

// Gives "Level" for game::Level but leaves std::vector<game::Level> whole, where cutting at the
// last "::" would leave "Level>".
std::string detail::CppName(std::type_index type) {
    std::string full = Demangle(type.name());
    size_t colon = full.rfind("::");
    // Template arguments can contain "::" too; only strip a plain qualified name.
    if (colon != std::string::npos && full.find('<') == std::string::npos) return full.substr(colon + 2);
    return full;
}

} // namespace engine
