#pragma once
// Assets: loaders of named assets by C++ type, registered at run time by the layers that own
// the asset types (the audio layer registers AudioClip, the render layer textures and
// materials). AssetRef<T> fields resolve their names through them.
//
//   Assets::RegisterLoader<AudioClip>([](const std::string& name) { return LoadClip(name); });

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Assets {
  public:
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::string& name)>;

    /// Installs (or replaces) the loader of T. A loader returns nullptr for an unknown name.
    /// The result names this registration for RemoveLoader.
    template <class T>
    static std::shared_ptr<void> RegisterLoader(Loader<T> loader) {
        auto entry = std::make_shared<Loader<T>>(std::move(loader));
        Loaders()[std::type_index(typeid(T))] = entry;
        return entry;
    }
    template <class T>
    static void RemoveLoader() {
        Loaders().erase(std::type_index(typeid(T)));
    }
    /// Removes the loader of T only if it is still `registered` (one that replaced it stays).
    template <class T>
    static void RemoveLoader(const std::shared_ptr<void>& registered) {
        auto it = Loaders().find(std::type_index(typeid(T)));
        if (it != Loaders().end() && it->second == registered) Loaders().erase(it);
    }
    template <class T>
    [[nodiscard]] static bool HasLoader() {
        return Loaders().count(std::type_index(typeid(T))) != 0;
    }
    /// The asset named `name`; nullptr when there is no loader or no such asset.
    template <class T>
    [[nodiscard]] static std::shared_ptr<const T> Load(const std::string& name) {
        auto it = Loaders().find(std::type_index(typeid(T)));
        if (it == Loaders().end()) return nullptr;
        const auto& loader = *static_cast<const Loader<T>*>(it->second.get());
        try {
            return loader ? loader(name) : nullptr;
        } catch (...) {
            // A loader that throws counts as "not found"; the caller reports the name.
            return nullptr;
        }
    }

  private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Loaders();
};

} // namespace engine
