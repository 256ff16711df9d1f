/*
 * Converts field values to and from JSON, choosing the codec for a field's C++ type at compile
 * time. Containers and watched values call the codec of their inner type, so nested types work
 * without code of their own, while structs go through their registered TypeInfo and references
 * through the LoadContext. A read takes the JSON path of its value along, and a failed one records
 * its reason in the context before returning false. The detail functions hold the parts that do
 * not depend on the template type; the traits at the end let generic code recognise lists and
 * references.
 */
#pragma once
// Codec<T>: how one field type reads from and writes to JSON. Every registered field goes
// through one. Supported: bool, int, float, double, std::string, registered enums (by name or
// number), Vec2, Vec3, Quat (Euler degrees [x,y,z]), Color ([r,g,b(,a)] or "#RRGGBB(AA)"),
// Ref<SceneObject>, Ref<T> of a component type, std::vector<T>, std::array<T,N>, registered
// structs, AssetRef<T> (AssetRef.h), EventList (EventList.h) and WatchedValue<T> (as T).
//
// A codec has three static functions:
//   bool Read(const json&, T& out, LoadContext&, const JsonPath& at)  // out unchanged on failure
//   json Write(const T&)
//   std::string Name()                                                 // for listings and errors

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WatchedValue.h"
#include "engine/data/EnumInfo.h"
#include "engine/data/TypeInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// The codecs treat a null TypeFor or EnumFor result as "not registered": a read then fails with an
// error, while Name falls back to the C++ type name.
const TypeInfo* TypeFor(std::type_index type);
const EnumInfo* EnumFor(std::type_index type);
const TypeInfo* TypeNamed(std::string_view name);
std::string CppName(std::type_index type);

/// A parsed reference value: null, {"ref": id} or {"template": name}, with an optional
/// "component": "Type".
struct RefValue {
    // Null after a successful ReadRef means the JSON value was null, a valid empty reference.
    SceneObject* object = nullptr;
    std::string label; // the id or template name, for error lines
    // Empty when the reference names no component type.
    std::string component;
};
/// Resolves a reference value; false with the reason in ctx.
bool ReadRef(const json& value, LoadContext& ctx, const JsonPath& at, RefValue& out);
/// {"ref": "<path>"}, {"template": "<name>"} or null.
json WriteObjectRef(const SceneObject* object);
/// The same plus "component": "<Type>".
json WriteComponentRef(const Component* component);
/// The component named by `ref` (or the first one for which `accepts` holds when it names
/// none); nullptr with the reason in ctx.
Component* FindRefComponent(const RefValue& ref, const char* wantedType, bool (*accepts)(const Component&),
                            LoadContext& ctx, const JsonPath& at);

// Both bounds are inclusive.
bool ReadInt64(const json& value, int64_t lo, int64_t hi, int64_t& out, LoadContext& ctx, const JsonPath& at);
bool ReadNumber(const json& value, double& out, LoadContext& ctx, const JsonPath& at);
// Fills `out` with exactly `count` floats on success, but may have written some of them on
// failure.
bool ReadFloats(const json& value, float* out, int count, LoadContext& ctx, const JsonPath& at);
bool ReadColor(const json& value, Color& out, LoadContext& ctx, const JsonPath& at);
bool ReadEnum(const EnumInfo* info, const char* cppName, const json& value, int64_t& out, LoadContext& ctx,
              const JsonPath& at);
json WriteEnum(const EnumInfo* info, int64_t value);
/// Reads a JSON array, checking its size (-1: any).
bool ExpectArray(const json& value, int size, LoadContext& ctx, const JsonPath& at);
} // namespace detail

/// Registered plain structs (MS_REGISTER_STRUCT). Other class types fail at load with a line
/// saying the type is not registered.
template <class T, class Enable = void>
struct Codec {
    // Stops a field of an unsupported non-class type, such as a raw pointer, at compile time. A
    // class type passes this test and is looked up when it is read.
    static_assert(std::is_class_v<T>, "this field type has no codec");
    static bool Read(const json& value, T& out, LoadContext& ctx, const JsonPath& at) {
        const TypeInfo* info = detail::TypeFor(typeid(T));
        // Component types have a TypeInfo too, but they are stored through Ref<T>, not by value.
        if (!info || info->IsComponent()) {
            ctx.Error(at, "type " + detail::CppName(typeid(T)) + " is not a registered struct");
            return false;
        }
        if (!value.is_object()) {
            ctx.Error(at, "expected an object (" + info->Name() + "), got " + DescribeJson(value));
            return false;
        }
        // The fields are read into a copy, so an error halfway leaves `out` whole. The copy starts
        // from the current value, not from T{}, so a member that ReadObject does not touch keeps
        // what it had.
        T copy = out;
        if (!info->ReadObject(&copy, value, ctx, at)) return false;
        out = std::move(copy);
        return true;
    }
    static json Write(const T& v) {
        const TypeInfo* info = detail::TypeFor(typeid(T));
        // An unregistered type is written as JSON null, without an error.
        return info ? info->WriteObject(&v) : json();
    }
    static std::string Name() {
        const TypeInfo* info = detail::TypeFor(typeid(T));
        return info ? info->Name() : detail::CppName(typeid(T));
    }
};

template <>
struct Codec<bool> {
    static bool Read(const json& value, bool& out, LoadContext& ctx, const JsonPath& at) {
        // Numbers do not stand in for booleans: 0 and 1 are errors.
        if (!value.is_boolean()) {
            ctx.Error(at, "expected a boolean, got " + DescribeJson(value));
            return false;
        }
        out = value.get<bool>();
        return true;
    }
    static json Write(bool v) { return v; }
    static std::string Name() { return "bool"; }
};

template <>
struct Codec<int> {
    static bool Read(const json& value, int& out, LoadContext& ctx, const JsonPath& at) {
        int64_t v = 0;
        // The limits make the cast below exact; 2147483648, one above INT32_MAX, is reported
        // instead of wrapping.
        if (!detail::ReadInt64(value, INT32_MIN, INT32_MAX, v, ctx, at)) return false;
        out = static_cast<int>(v);
        return true;
    }
    static json Write(int v) { return v; }
    static std::string Name() { return "int"; }
};

template <>
struct Codec<float> {
    static bool Read(const json& value, float& out, LoadContext& ctx, const JsonPath& at) {
        double v = 0;
        if (!detail::ReadNumber(value, v, ctx, at)) return false;
        // The value is read as a double and rounded to the nearest float here, so 0.1 comes back
        // from Write as a close neighbour, not the same digits.
        out = static_cast<float>(v);
        return true;
    }
    static json Write(float v) { return v; }
    static std::string Name() { return "float"; }
};

template <>
struct Codec<double> {
    static bool Read(const json& value, double& out, LoadContext& ctx, const JsonPath& at) {
        // ReadNumber leaves `out` alone on failure, so no local copy is needed.
        return detail::ReadNumber(value, out, ctx, at);
    }
    static json Write(double v) { return v; }
    static std::string Name() { return "double"; }
};

template <>
struct Codec<std::string> {
    static bool Read(const json& value, std::string& out, LoadContext& ctx, const JsonPath& at) {
        if (!value.is_string()) {
            ctx.Error(at, "expected a string, got " + DescribeJson(value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
    static json Write(const std::string& v) { return v; }
    static std::string Name() { return "string"; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const json& value, E& out, LoadContext& ctx, const JsonPath& at) {
        int64_t v = 0;
        // The raw typeid name is passed along so that an enum without registration can still be
        // named in the error.
        if (!detail::ReadEnum(detail::EnumFor(typeid(E)), typeid(E).name(), value, v, ctx, at)) return false;
        out = static_cast<E>(v);
        return true;
    }
    // The value goes through int64_t, the type in which EnumInfo looks up names.
    static json Write(E v) { return detail::WriteEnum(detail::EnumFor(typeid(E)), static_cast<int64_t>(v)); }
    static std::string Name() {
        const EnumInfo* info = detail::EnumFor(typeid(E));
        return info ? info->Name() : detail::CppName(typeid(E));
    }
};

template <>
struct Codec<Vec2> {
    static bool Read(const json& value, Vec2& out, LoadContext& ctx, const JsonPath& at) {
        // A local array takes the partial writes of a failed ReadFloats, so `out` changes only
        // when both numbers are good. Vec3 and Quat do the same.
        float f[2];
        if (!detail::ReadFloats(value, f, 2, ctx, at)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static json Write(Vec2 v) { return json::array({v.x, v.y}); }
    static std::string Name() { return "Vec2"; }
};

template <>
struct Codec<Vec3> {
    static bool Read(const json& value, Vec3& out, LoadContext& ctx, const JsonPath& at) {
        float f[3];
        if (!detail::ReadFloats(value, f, 3, ctx, at)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static json Write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static std::string Name() { return "Vec3"; }
};

/// Rotations are written as Euler degrees, the way level designers think of them.
template <>
struct Codec<Quat> {
    static bool Read(const json& value, Quat& out, LoadContext& ctx, const JsonPath& at) {
        float f[3];
        // Exactly three numbers are required, so a quaternion written as four components is
        // refused.
        if (!detail::ReadFloats(value, f, 3, ctx, at)) return false;
        out = Quat::Euler(f[0], f[1], f[2]);
        return true;
    }
    // Only the quaternion is stored, so the angles are computed anew and may be an equivalent set,
    // not the ones in the file.
    static json Write(Quat q) { return Codec<Vec3>::Write(q.EulerAngles()); }
    static std::string Name() { return "Quat"; }
};

template <>
struct Codec<Color> {
    static bool Read(const json& value, Color& out, LoadContext& ctx, const JsonPath& at) {
        return detail::ReadColor(value, out, ctx, at);
    }
    // Alpha is written out even when it is 1, so a colour read from "#RRGGBB" comes back as an
    // array of four numbers.
    static json Write(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
    static std::string Name() { return "Color"; }
};

template <>
struct Codec<Ref<SceneObject>> {
    static bool Read(const json& value, Ref<SceneObject>& out, LoadContext& ctx, const JsonPath& at) {
        detail::RefValue ref;
        if (!detail::ReadRef(value, ctx, at, ref)) return false;
        // Refusing the key avoids silently ignoring it: the author of the scene probably meant a
        // component field.
        if (!ref.component.empty()) {
            ctx.Error(at.Key("component"), "an object reference names no component");
            return false;
        }
        // For a JSON null this assigns a null pointer, which clears a reference set earlier.
        out = ref.object;
        return true;
    }
    static json Write(const Ref<SceneObject>& r) { return detail::WriteObjectRef(r.Get()); }
    static std::string Name() { return "Ref<SceneObject>"; }
    // Having this function is what makes the type count as a reference for TargetOf.
    static SceneObject* Target(const Ref<SceneObject>& r) { return r.Get(); }
};

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const json& value, Ref<T>& out, LoadContext& ctx, const JsonPath& at) {
        detail::RefValue ref;
        if (!detail::ReadRef(value, ctx, at, ref)) return false;
        // A null reference clears the field and must be handled before FindRefComponent, which
        // dereferences the object.
        if (!ref.object) {
            out = nullptr;
            return true;
        }
        // The lambda captures nothing, so it converts to the plain function pointer
        // FindRefComponent takes. Its dynamic_cast also accepts types derived from T.
        Component* c = detail::FindRefComponent(
            ref, ComponentName().c_str(),
            [](const Component& k) { return dynamic_cast<const T*>(&k) != nullptr; }, ctx, at);
        if (!c) return false;
        // The cast finds a T because FindRefComponent returns only components that passed the same
        // test.
        out = static_cast<T*>(dynamic_cast<T*>(c));
        return true;
    }
    static json Write(const Ref<T>& r) { return detail::WriteComponentRef(r.Get()); }
    static std::string Name() { return "Ref<" + ComponentName() + ">"; }
    // Gives the object that holds the component, so both kinds of reference can be followed in the
    // same way.
    static SceneObject* Target(const Ref<T>& r) {
        T* c = r.Get();
        return c ? c->GetObjectPtr() : nullptr;
    }
    static std::string ComponentName() {
        const TypeInfo* info = detail::TypeFor(typeid(T));
        return info ? info->Name() : detail::CppName(typeid(T));
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const json& value, std::vector<T>& out, LoadContext& ctx, const JsonPath& at) {
        if (!detail::ExpectArray(value, -1, ctx, at)) return false;
        // The JSON array replaces the whole list: reading [5] into a vector of three leaves one
        // element. Building it aside keeps the old list if an element fails.
        std::vector<T> result;
        result.reserve(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            // Elements start from T{}, so a struct in a list does not take over members from the
            // element that was at its index before.
            T element{};
            // The read comes before `&& ok`, so later elements are still checked and one load
            // reports all the bad ones.
            ok = Codec<T>::Read(value[i], element, ctx, at.Index(static_cast<int>(i))) && ok;
            result.push_back(std::move(element));
        }
        if (ok) out = std::move(result);
        return ok;
    }
    static json Write(const std::vector<T>& v) {
        json out = json::array();
        for (const auto& e : v)
            out.push_back(Codec<T>::Write(e));
        return out;
    }
    static std::string Name() { return "vector<" + Codec<T>::Name() + ">"; }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    static bool Read(const json& value, std::array<T, N>& out, LoadContext& ctx, const JsonPath& at) {
        // The length must be exactly N; a shorter array is an error and is not padded.
        if (!detail::ExpectArray(value, static_cast<int>(N), ctx, at)) return false;
        // Unlike the vector, this starts from the present elements, so a struct element keeps the
        // members its JSON leaves untouched.
        std::array<T, N> result = out;
        bool ok = true;
        for (size_t i = 0; i < N; ++i)
            ok = Codec<T>::Read(value[i], result[i], ctx, at.Index(static_cast<int>(i))) && ok;
        if (ok) out = std::move(result);
        return ok;
    }
    static json Write(const std::array<T, N>& v) {
        json out = json::array();
        for (const auto& e : v)
            out.push_back(Codec<T>::Write(e));
        return out;
    }
    static std::string Name() { return "array<" + Codec<T>::Name() + "," + std::to_string(N) + ">"; }
};

/// A watched field reads and writes as its value; a read goes through its assignment, so it
/// is counted like any other edit.
template <class T, class Tag>
struct Codec<WatchedValue<T, Tag>> {
    static bool Read(const json& value, WatchedValue<T, Tag>& out, LoadContext& ctx, const JsonPath& at) {
        // Reading into a plain T first means the watched field is assigned once, and only on
        // success; a failed read does not count as an edit.
        T v = out;
        if (!Codec<T>::Read(value, v, ctx, at)) return false;
        out = v;
        return true;
    }
    static json Write(const WatchedValue<T, Tag>& v) { return Codec<T>::Write(v.Get()); }
    static std::string Name() { return Codec<T>::Name(); }
};

namespace detail {
// Tells generic code whether a field type is a list, and of what. Types without a specialisation
// below are not lists and have no Element, so kIsList must be tested before Element is used.
template <class T>
struct ListTraits {
    static constexpr bool kIsList = false;
};
template <class T>
struct ListTraits<std::vector<T>> {
    static constexpr bool kIsList = true;
    using Element = T;
};
template <class T, size_t N>
struct ListTraits<std::array<T, N>> {
    static constexpr bool kIsList = true;
    using Element = T;
};

// Holds when Codec<T> has a Target function whose result converts to SceneObject*; here those are
// the two Ref codecs. A vector of references does not qualify, because its codec has no Target.
template <class T>
concept HasTarget = requires(const T& v) {
    { Codec<T>::Target(v) } -> std::convertible_to<SceneObject*>;
};

/// The object a value points at, for reference types; nullptr otherwise.
template <class T>
SceneObject* TargetOf(const T& v) {
    // The branch must be chosen at compile time, as the call to Target would not compile for other
    // types. A null result can therefore mean an empty reference or a type that is no reference at
    // all.
    if constexpr (HasTarget<T>)
        return Codec<T>::Target(v);
    else
        return nullptr;
}
} // namespace detail

} // namespace engine
