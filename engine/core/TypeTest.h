#pragma once
// Type tests on components by the engine's own type ids: a component's id is its dynamic type's
// type_info address (one vtable read). Whether an id is a T is worked out once per (T, id) with
// a dynamic_cast and remembered, so GetComponent<T> and friends compare addresses instead of
// walking class hierarchies and comparing type names on every call. Main thread only.

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

using ComponentTypeId = const std::type_info*;

namespace detail {

template <class T>
struct TypeTestCache {
    struct Entry {
        ComponentTypeId id;
        bool is;
    };
    static inline std::vector<Entry> entries;
};

/// `c` as a T, or nullptr when it is not one.
template <class T, class C>
T* As(C* c) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else if constexpr (!requires { static_cast<T*>(std::declval<C*>()); }) {
        return dynamic_cast<T*>(c); // an interface beside Component: a cross cast
    } else {
        const ComponentTypeId id = &typeid(*c);
        auto& entries = TypeTestCache<Plain>::entries;
        for (const auto& e : entries)
            if (e.id == id) return e.is ? static_cast<T*>(c) : nullptr;
        T* cast = dynamic_cast<T*>(c);
        entries.push_back({id, cast != nullptr});
        return cast;
    }
}

} // namespace detail
} // namespace engine
