#pragma once
// Registry: every component type, plain struct and enum that scene data, scenarios and tools
// reach by name. Registration is one block next to each class, in its .cpp:
//
//   MS_REGISTER(SteerController) {
//       r.MS_FIELD(m_MaxXPosition)                  // a member under its own name
//        .MS_FIELD(inputManagerObj)
//        .MS_STATE(hasCrashed)                      // run-time state: scene files cannot set it
//        .MS_METHOD(TakeMeToCenter)                 // void() or one simple arg
//        .MS_STATIC(s_Instance)
//        .MS_STATIC_METHOD(GetRandomIntExcluding)
//        .Method("Recentre", &SteerController::StartRecentre)   // a name that differs from the member
//        .Base<Mover>();                            // Mover's fields and methods too
//   }
//   MS_REGISTER_ENUM(LevelType, {{"BrideMakeOver", 0}, {"StageDecor", 1}});
//   MS_REGISTER_STRUCT(Level) { r.MS_FIELD(levelType).MS_FIELD(LevelNo); }
//
// The MS_ forms expand to the explicit ones (Field, State, Method, Static, StaticMethod) with the
// block's type as owner; overloaded members need the explicit form with a static_cast. Run-time
// state (a failure latch, a counter the code keeps) stays readable and settable by scenarios and
// tools; a scene or template file that sets it fails to load, naming the file and JSON path.
//
// Registering a component also registers its factory (default constructor) under its name, so
// scenes create components by "type". Every component has the pseudo-field "enabled".
//
// LINKING: a registration block lives in a static-initialisation object of its .cpp. When that
// .cpp sits in a static library and nothing else references it, the linker drops it and the type
// is silently unregistered. Link such libraries whole into executables:
//   target_link_libraries(app PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,ms_game>)

#include "engine/data/AssetRef.h"
#include "engine/data/Codec.h"
#include "engine/data/EnumInfo.h"
#include "engine/data/EventList.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Registry {
  public:
    // [SECTION] Lookup
    /// The component or struct type registered under `typeName`, or nullptr.
    [[nodiscard]] static const TypeInfo* Find(std::string_view typeName);
    [[nodiscard]] static const TypeInfo* Find(std::type_index type);
    template <class T>
    [[nodiscard]] static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of a component instance (by its TypeName()), or nullptr.
    [[nodiscard]] static const TypeInfo* Of(const Component& c);
    [[nodiscard]] static const EnumInfo* FindEnum(std::string_view enumName);
    [[nodiscard]] static const EnumInfo* FindEnum(std::type_index type);
    /// Every registered type, by name.
    [[nodiscard]] static std::vector<const TypeInfo*> Types();
    [[nodiscard]] static std::vector<const EnumInfo*> Enums();
    /// Registration mistakes (a name registered twice, a Base<B>() that is not registered).
    [[nodiscard]] static std::vector<std::string> Problems();

    /// A new component of the registered type `typeName`; nullptr with `error` set when unknown
    /// or not constructible.
    [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view typeName,
                                                           std::string* error = nullptr);

    // [SECTION] Static fields and methods by type name (errors as text, or logged when `error`
    // is nullptr)
    [[nodiscard]] static json GetStatic(std::string_view type, std::string_view name,
                                        std::string* error = nullptr);
    static bool SetStatic(std::string_view type, std::string_view name, const json& value, LoadContext& ctx);
    static bool InvokeStatic(std::string_view type, std::string_view name, const json& args,
                             std::string* error = nullptr, json* result = nullptr);

    // [SECTION] Registration (through the macros)
    template <class T>
    static bool RegisterComponent(const char* name, void (*fill)(TypeBuilder<T>&)) {
        static_assert(std::is_base_of_v<Component, T>,
                      "MS_REGISTER is for components; use MS_REGISTER_STRUCT");
        TypeInfo& info = Add(name, typeid(T), TypeKind::Component);
        info.cast_ = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        TypeBuilder<T> builder(info);
        fill(builder);
        return true;
    }
    template <class T>
    static bool RegisterStruct(const char* name, void (*fill)(TypeBuilder<T>&)) {
        static_assert(!std::is_base_of_v<Component, T>, "components register with MS_REGISTER");
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                      "registered structs are default-constructible and copyable");
        TypeInfo& info = Add(name, typeid(T), TypeKind::Struct);
        TypeBuilder<T> builder(info);
        fill(builder);
        return true;
    }
    template <class E>
    static bool RegisterEnum(const char* name, std::vector<EnumInfo::Value> values) {
        static_assert(std::is_enum_v<E>, "MS_REGISTER_ENUM needs an enum type");
        AddEnum(name, typeid(E), std::move(values));
        return true;
    }

    /// Bumped by every registration; type caches rebuild when it moves.
    [[nodiscard]] static uint64_t Generation();

  private:
    static TypeInfo& Add(const char* name, std::type_index type, TypeKind kind);
    static void AddEnum(const char* name, std::type_index type, std::vector<EnumInfo::Value> values);
};

} // namespace engine

#define MS_DATA_CONCAT2(a, b) a##b
#define MS_DATA_CONCAT(a, b) MS_DATA_CONCAT2(a, b)

/// Registers a component type; the block that follows fills `r` (a TypeBuilder<Type>). At
/// namespace scope in a .cpp file.
#define MS_REGISTER(Type)                                                                                    \
    static void MS_DATA_CONCAT(ms_register_fill_, __LINE__)(::engine::TypeBuilder<Type>&);                   \
    [[maybe_unused]] static const bool MS_DATA_CONCAT(ms_registered_, __LINE__) =                            \
        ::engine::Registry::RegisterComponent<Type>(#Type, &MS_DATA_CONCAT(ms_register_fill_, __LINE__));    \
    static void MS_DATA_CONCAT(ms_register_fill_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & r)

/// Registers a plain data struct used as a field type; the block that follows fills `r`.
#define MS_REGISTER_STRUCT(Type)                                                                             \
    static void MS_DATA_CONCAT(ms_register_fill_, __LINE__)(::engine::TypeBuilder<Type>&);                   \
    [[maybe_unused]] static const bool MS_DATA_CONCAT(ms_registered_, __LINE__) =                            \
        ::engine::Registry::RegisterStruct<Type>(#Type, &MS_DATA_CONCAT(ms_register_fill_, __LINE__));       \
    static void MS_DATA_CONCAT(ms_register_fill_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & r)

/// Registers the value names of an enum: MS_REGISTER_ENUM(LevelType, {{"A", 0}, {"B", 1}});
#define MS_REGISTER_ENUM(Type, ...)                                                                          \
    [[maybe_unused]] static const bool MS_DATA_CONCAT(ms_registered_enum_, __LINE__) =                       \
        ::engine::Registry::RegisterEnum<Type>(#Type, __VA_ARGS__)
