#pragma once
// AssetRef<T>: a field naming an asset ("cash_pick", "materials/gold"). Written in JSON as the
// name (or null for none). Resolved through Assets::Load<T> when read if a loader of T is
// installed (an unknown name is then a load error), otherwise on first Get().

#include "engine/data/Assets.h"
#include "engine/data/Codec.h"

#include <memory>
#include <string>

namespace engine {

template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}
    AssetRef(std::string name, std::shared_ptr<const T> asset)
        : name_(std::move(name)), asset_(std::move(asset)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] bool IsNone() const { return name_.empty() && !asset_; }
    /// The asset, loading it on first use; nullptr when none or not found.
    [[nodiscard]] const T* Get() const { return Shared().get(); }
    [[nodiscard]] std::shared_ptr<const T> Shared() const {
        if (!asset_ && !name_.empty()) asset_ = Assets::Load<T>(name_);
        return asset_;
    }
    explicit operator bool() const { return Get() != nullptr; }
    const T* operator->() const { return Get(); }

  private:
    std::string name_;
    mutable std::shared_ptr<const T> asset_;
};

template <class T>
struct Codec<AssetRef<T>> {
    static bool Read(const json& value, AssetRef<T>& out, LoadContext& ctx, const JsonPath& at) {
        if (value.is_null()) {
            out = AssetRef<T>();
            return true;
        }
        if (!value.is_string()) {
            ctx.Error(at, "expected an asset name (" + Name() + "), got " + DescribeJson(value));
            return false;
        }
        std::string name = value.get<std::string>();
        if (name.empty() || !Assets::HasLoader<T>()) {
            out = AssetRef<T>(std::move(name));
            return true;
        }
        auto asset = Assets::Load<T>(name);
        if (!asset) {
            ctx.Error(at, "no " + detail::CppName(typeid(T)) + " named '" + name + "'");
            return false;
        }
        out = AssetRef<T>(std::move(name), std::move(asset));
        return true;
    }
    static json Write(const AssetRef<T>& r) { return r.Name().empty() ? json() : json(r.Name()); }
    static std::string Name() { return "AssetRef<" + detail::CppName(typeid(T)) + ">"; }
};

} // namespace engine
