#pragma once
// TypeBuilder<T>: the `r` of a registration block (see MS_REGISTER in Registry.h).

#include "engine/data/Codec.h"
#include "engine/data/TypeInfo.h"

#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_void_v<D>)
        return ArgKind::None;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, double>)
        return ArgKind::Double;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else
        static_assert(sizeof(A) == 0,
                      "registered methods take and return only int, float, double, bool or std::string");
}

/// Reads one call argument; false with `error` set ("argument: expected an integer, got a string").
template <class A>
bool ReadArg(const json& value, A& out, std::string_view label, std::string& error) {
    LoadContext ctx;
    if (Codec<A>::Read(value, out, ctx, JsonPath(label))) return true;
    error = ctx.Errors().empty() ? std::string(label) + ": bad value" : ctx.Errors().front();
    return false;
}

/// Runs `fn`, storing its result (if any) as JSON; an exception becomes `error`.
template <class Fn>
bool CallAndStore(json* result, std::string& error, Fn&& fn) {
    try {
        using R = decltype(fn());
        if constexpr (std::is_void_v<R>) {
            fn();
            if (result) *result = nullptr;
        } else {
            R r = fn();
            if (result) *result = r;
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("threw: ") + e.what();
    } catch (...) {
        error = "threw an unknown exception";
    }
    return false;
}

template <class M>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

/// A FieldInfo over the value `access(owner)` returns (a reference).
template <class F, class Access>
FieldInfo MakeField(std::string name, Access access) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = &Codec<F>::Name;
    f.read = [access](void* o, const json& v, LoadContext& ctx, const JsonPath& at) {
        return Codec<F>::Read(v, access(o), ctx, at);
    };
    f.write = [access](const void* o) { return Codec<F>::Write(access(const_cast<void*>(o))); };
    if constexpr (ListTraits<F>::kIsList) {
        using E = typename ListTraits<F>::Element;
        f.size = [access](const void* o) { return static_cast<int>(access(const_cast<void*>(o)).size()); };
        f.element = [access](const void* o, int i) -> json {
            const F& list = access(const_cast<void*>(o));
            if (i < 0 || static_cast<size_t>(i) >= list.size()) return json();
            return Codec<E>::Write(list[static_cast<size_t>(i)]);
        };
        f.target = [access](const void* o, int i) -> SceneObject* {
            const F& list = access(const_cast<void*>(o));
            if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
            return TargetOf<E>(list[static_cast<size_t>(i)]);
        };
    } else {
        f.size = [](const void*) { return -1; };
        f.element = [](const void*, int) { return json(); };
        f.target = [access](const void* o, int i) -> SceneObject* {
            return i < 0 ? TargetOf<F>(access(const_cast<void*>(o))) : nullptr;
        };
    }
    return f;
}

template <class... A, size_t... I>
bool ReadArgs(const json& args, std::tuple<A...>& out, std::string& error, std::index_sequence<I...>) {
    (void)args;
    (void)error;
    return (ReadArg(args[I], std::get<I>(out), "argument " + std::to_string(I + 1), error) && ...);
}

} // namespace detail

template <class T>
class TypeBuilder {
  public:
    /// The registered type (what MS_FIELD and its kin name members of).
    using Owner = T;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A data member (of T or of a base class of T).
    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(!std::is_function_v<F>, "register member functions with Method()");
        info_.fields_.push_back(detail::MakeField<F>(
            std::move(name), [member](void* o) -> F& { return static_cast<T*>(o)->*member; }));
        return *this;
    }

    /// A data member the code sets while the game runs (a latch, a counter): scenarios and tools
    /// read and set it, scene and template files may not.
    template <class C, class F>
    TypeBuilder& State(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<Component, T>, "run-time state belongs to components");
        Field(std::move(name), member);
        info_.fields_.back().runtimeState = true;
        return *this;
    }

    /// A member function taking nothing or one int/float/double/bool/string, returning void or
    /// one of those.
    template <class M>
    TypeBuilder& Method(std::string name, M method) {
        using Traits = detail::MemberFn<M>;
        using Args = typename Traits::Args;
        using R = typename Traits::Result;
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to another class");
        static_assert(std::tuple_size_v<Args> <= 1, "registered methods take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.result = detail::ArgKindOf<R>();
        if constexpr (std::tuple_size_v<Args> == 1)
            m.arg = detail::ArgKindOf<std::tuple_element_t<0, Args>>();
        m.invoke = [method](void* owner, const json& arg, json* result, std::string& error) {
            T* self = static_cast<T*>(owner);
            if constexpr (std::tuple_size_v<Args> == 0) {
                if (!arg.is_null()) {
                    error = "takes no argument, got " + DescribeJson(arg);
                    return false;
                }
                return detail::CallAndStore(result, error, [&] { return (self->*method)(); });
            } else {
                std::tuple_element_t<0, Args> a{};
                if (!detail::ReadArg(arg, a, "argument", error)) return false;
                return detail::CallAndStore(result, error, [&] { return (self->*method)(a); });
            }
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    /// A Ref field that points at a panel with `role` (see PanelRole).
    template <class C, class F>
    TypeBuilder& Panel(std::string name, F C::*member, PanelRole role) {
        Field(std::move(name), member);
        info_.fields_.back().panel = role;
        return *this;
    }

    /// A method that answers a prompt as `kind` says; with `arg` not null, only when called with
    /// that argument.
    template <class M>
    TypeBuilder& Answer(std::string name, M method, AnswerKind kind, json arg = nullptr) {
        Method(std::move(name), method);
        info_.methods_.back().answer = kind;
        info_.methods_.back().answerArg = std::move(arg);
        return *this;
    }

    /// A static data member (or any variable that lives as long as the program).
    template <class F>
    TypeBuilder& Static(std::string name, F* variable) {
        static_assert(!std::is_function_v<F>, "register static functions with StaticMethod()");
        info_.statics_.push_back(
            detail::MakeField<F>(std::move(name), [variable](void*) -> F& { return *variable; }));
        return *this;
    }

    /// A static function taking 0 to 3 int/float/double/bool/string arguments.
    template <class R, class... A>
    TypeBuilder& StaticMethod(std::string name, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 3, "registered static methods take at most three arguments");
        StaticMethodInfo m;
        m.name = std::move(name);
        m.args = {detail::ArgKindOf<A>()...};
        m.result = detail::ArgKindOf<R>();
        m.invoke = [fn](const json& args, json* result, std::string& error) {
            std::tuple<std::decay_t<A>...> values{};
            if (!detail::ReadArgs(args, values, error, std::index_sequence_for<A...>{})) return false;
            return detail::CallAndStore(result, error, [&] { return std::apply(fn, values); });
        };
        info_.staticMethods_.push_back(std::move(m));
        return *this;
    }

    /// Makes the fields and methods registered for the base class B part of T's.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        info_.bases_.push_back({std::type_index(typeid(B)),
                                [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    /// Scene data must give the list field `name` (registered above) at least `count` entries;
    /// the asset checker reports a scene whose component has fewer.
    TypeBuilder& MinLength(std::string_view name, int count) {
        for (FieldInfo& f : info_.fields_)
            if (f.name == name) {
                f.minLength = count;
                return *this;
            }
        info_.registrationProblems_.push_back(info_.name_ + ": MinLength of unknown field '" + std::string(name) + "'");
        return *this;
    }

  private:
    TypeInfo& info_;
};

} // namespace engine

// One-line registration of a member under its own name, inside a registration block:
//   r.MS_FIELD(TotalGrowth).MS_STATE(hasFailed).MS_METHOD(TriggerGrowth)
// The owner is the block's type (members of its bases work too). A registered name that differs
// from the member keeps the explicit form: .Method("WalkAwayWithPartner", &T::StartWalkAwayWithPartner).
#define MS_DATA_OWNER ::std::remove_reference_t<decltype(r)>::Owner
#define MS_FIELD(member) Field(#member, &MS_DATA_OWNER::member)
#define MS_STATE(member) State(#member, &MS_DATA_OWNER::member)
#define MS_METHOD(member) Method(#member, &MS_DATA_OWNER::member)
// A panel field and an answering method: .MS_PANEL(FailPanel, RunFailed).MS_ANSWER(Restart, Proceed);
// .MS_ANSWER(StarPressed, Proceed, 5) answers only with that argument.
#define MS_PANEL(member, role) Panel(#member, &MS_DATA_OWNER::member, ::engine::PanelRole::role)
#define MS_ANSWER(member, kind, ...) Answer(#member, &MS_DATA_OWNER::member, ::engine::AnswerKind::kind __VA_OPT__(, ) __VA_ARGS__)
#define MS_STATIC(member) Static(#member, &MS_DATA_OWNER::member)
#define MS_STATIC_METHOD(member) StaticMethod(#member, &MS_DATA_OWNER::member)
