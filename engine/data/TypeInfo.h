#pragma once
// TypeInfo: what the registry knows about one registered component or plain struct type: its
// fields, methods, static fields and static methods, its registered bases and (for components)
// its factory. All generic access reports problems as text and never throws.

#include "engine/data/LoadContext.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;
template <class T>
class TypeBuilder;
class Registry;

enum class TypeKind { Component, Struct };

/// Argument and result kinds of registered methods.
enum class ArgKind { None, Int, Float, Double, Bool, String };
const char* ArgKindName(ArgKind kind);

/// What a panel field is to someone playing through the screens (the autoplay bot, tools), so
/// that they find it by what it does rather than by its name.
enum class PanelRole {
    None,
    Start,     // shown until the player touches to start the run
    Prompt,    // waits for an answer from one of its buttons
    RunWon,    // a prompt that tells the run is won
    RunFailed, // a prompt that tells the run is lost
};

/// What calling a method answers on a prompt; the bot presses the button bound to it.
enum class AnswerKind {
    None,
    Take,     // takes what the prompt offers (a box to open); before anything else
    Proceed,  // moves on without spending anything (no thanks, try again, accept)
    Rewarded, // moves on by watching a rewarded advertisement
    Dismiss,  // closes the prompt; when nothing else answers it
};

/// One registered field. `owner` is a pointer to the declaring type (TypeInfo finds it); static
/// fields ignore it.
struct FieldInfo {
    std::string name;
    /// "float", "Ref<SceneObject>", "vector<Level>"… (computed on demand: enum and struct names
    /// may be registered after the field).
    std::string (*typeName)() = nullptr;
    std::function<bool(void* owner, const json& value, LoadContext& ctx, const JsonPath& at)> read;
    std::function<json(const void* owner)> write;
    /// Lists (std::vector, std::array): the element count; -1 for other fields.
    std::function<int(const void* owner)> size;
    /// Lists: the fewest entries scene data must give (0: any); the asset checker reports fewer.
    int minLength = 0;
    /// Lists: one element as JSON.
    std::function<json(const void* owner, int index)> element;
    /// References: the object a Ref field (index -1) or a Ref element points at; nullptr for
    /// other fields, empty refs and out-of-range indices.
    std::function<SceneObject*(const void* owner, int index)> target;
    /// Set by the code while the game runs (registered with State()): scene data may not set it.
    bool runtimeState = false;
    /// Ref fields registered with Panel(): what the panel they point at is for.
    PanelRole panel = PanelRole::None;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    ArgKind result = ArgKind::None;
    /// Calls the method; false with `error` set when the argument does not fit or it threw.
    std::function<bool(void* owner, const json& arg, json* result, std::string& error)> invoke;
    /// Registered with Answer(): a call of it answers a prompt; with `answerArg` not null, only a
    /// call with that argument does (the first of four actions, the fifth star).
    AnswerKind answer = AnswerKind::None;
    json answerArg;
};

struct StaticMethodInfo {
    std::string name;
    std::vector<ArgKind> args;
    ArgKind result = ArgKind::None;
    std::function<bool(const json& args, json* result, std::string& error)> invoke;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type, TypeKind kind);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] std::type_index Type() const { return type_; }
    [[nodiscard]] TypeKind Kind() const { return kind_; }
    [[nodiscard]] bool IsComponent() const { return kind_ == TypeKind::Component; }

    // [SECTION] Components
    /// A new default-constructed component; nullptr for structs and abstract types.
    [[nodiscard]] std::unique_ptr<Component> Create() const;
    [[nodiscard]] bool CanCreate() const { return create_ != nullptr; }
    /// `c` is of this type (or of a class derived from it).
    [[nodiscard]] bool Is(const Component& c) const;
    /// This type is `base` or has it among its registered bases (transitively).
    [[nodiscard]] bool IsA(const TypeInfo& base) const;
    /// The first live component of this type on `o`, or nullptr.
    [[nodiscard]] Component* FindOn(const SceneObject& o) const;

    // [SECTION] Generic access to a component. `name` may be the pseudo-field "enabled".
    /// Reads `value` into the field; false with the reason in `ctx` (the field keeps its value).
    bool SetField(Component& c, std::string_view name, const json& value, LoadContext& ctx) const;
    /// The same, naming `at` in error lines.
    bool SetField(Component& c, std::string_view name, const json& value, LoadContext& ctx,
                  const JsonPath& at) const;
    /// The field as JSON (refs as {"ref": "<object path>"}); "Name[2]" reads one element of a
    /// list field. null with `error` set (or logged when `error` is nullptr) when there is none.
    [[nodiscard]] json GetField(const Component& c, std::string_view path,
                                std::string* error = nullptr) const;
    /// The object a ref field ("target") or a ref element ("StairGrownUps[2]") points at; for a
    /// component ref, that component's object. nullptr with `error` set (or logged) when none.
    [[nodiscard]] SceneObject* GetFieldObject(const Component& c, std::string_view path,
                                              std::string* error = nullptr) const;
    /// Calls a registered method with `arg` (null for none). False with `error` set (or logged).
    bool InvokeMethod(Component& c, std::string_view name, const json& arg = nullptr,
                      std::string* error = nullptr, json* result = nullptr) const;

    // [SECTION] Static fields and static methods
    [[nodiscard]] json GetStatic(std::string_view name, std::string* error = nullptr) const;
    bool SetStatic(std::string_view name, const json& value, LoadContext& ctx) const;
    /// `args`: a JSON array (a single value is taken as one argument; null as none).
    bool InvokeStatic(std::string_view name, const json& args, std::string* error = nullptr,
                      json* result = nullptr) const;

    // [SECTION] Plain data (struct values and whole components as JSON objects)
    /// Reads every member of the JSON object into the fields of `owner` (a pointer to this type).
    bool ReadObject(void* owner, const json& object, LoadContext& ctx, const JsonPath& at) const;
    /// Every field of `owner` as a JSON object.
    [[nodiscard]] json WriteObject(const void* owner) const;
    /// Every field of `c` (and "enabled") as a JSON object.
    [[nodiscard]] json WriteComponent(const Component& c) const;

    // [SECTION] Listing (the asset checker and tools)
    /// Own and inherited fields, bases first; the pseudo-field "enabled" is not listed.
    [[nodiscard]] std::vector<const FieldInfo*> Fields() const;
    [[nodiscard]] std::vector<const MethodInfo*> Methods() const;
    [[nodiscard]] const std::vector<FieldInfo>& StaticFields() const { return statics_; }
    [[nodiscard]] const std::vector<StaticMethodInfo>& StaticMethods() const { return staticMethods_; }
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    /// Mistakes of this type's registration block ("MinLength of unknown field 'X'").
    [[nodiscard]] const std::vector<std::string>& RegistrationProblems() const { return registrationProblems_; }
    /// "Type.Field has N entries, needs at least M" for each list field of `c` shorter than its
    /// registered minimum (inherited fields included).
    [[nodiscard]] std::vector<std::string> ShortLists(const Component& c) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view name) const;
    /// Registered bases named with Base<B>() that are not registered (for the checker).
    [[nodiscard]] std::vector<std::string> MissingBases() const;

  private:
    template <class T>
    friend class TypeBuilder;
    friend class Registry;

    using Upcast = void* (*)(void*);
    struct BaseLink {
        std::type_index type;
        Upcast upcast;
    };
    /// A field or method reached through a chain of upcasts from this type.
    template <class Info>
    struct Member {
        const Info* info;
        std::vector<Upcast> chain;
        void* Owner(void* self) const {
            for (Upcast u : chain)
                self = u(self);
            return self;
        }
    };
    struct Flat {
        uint64_t generation = ~0ull;
        std::vector<Member<FieldInfo>> fields;
        std::vector<Member<MethodInfo>> methods;
    };
    const Flat& Flatten() const;
    void Collect(std::vector<Upcast>& chain, Flat& out, int depth) const;
    const Member<FieldInfo>* FindMember(std::string_view name) const;
    void* Self(const Component& c) const;

    std::string name_;
    std::type_index type_;
    TypeKind kind_;
    void* (*cast_)(Component*) = nullptr;
    std::unique_ptr<Component> (*create_)() = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<std::string> registrationProblems_;
    std::vector<MethodInfo> methods_;
    std::vector<FieldInfo> statics_;
    std::vector<StaticMethodInfo> staticMethods_;
    std::vector<BaseLink> bases_;
    mutable Flat flat_;
};

} // namespace engine
