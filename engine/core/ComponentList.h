#pragma once
// ComponentList<T>: the components of type T that are enabled on objects active in the
// hierarchy of a live scene. The runtime keeps one per type a system asks for, updated by the
// lifecycle on enable and disable (destroying disables first), so a system that serves T never
// searches the scene for them.

#include "engine/core/TypeTest.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Runtime;

class ComponentListBase {
  public:
    virtual ~ComponentListBase() = default;
    /// In the order they were enabled (those enabled before the list was made: scene order).
    [[nodiscard]] const std::vector<Component*>& Items() const { return items_; }
    /// Moves whenever a component joins or leaves.
    [[nodiscard]] uint64_t Version() const { return version_; }
    [[nodiscard]] virtual bool Accepts(Component& c) const = 0;
    /// The same components in scene order (active scene first, then the persistent one; each
    /// tree depth first), re-sorted only after the list or the hierarchy changed.
    [[nodiscard]] const std::vector<Component*>& InSceneOrder() const;

  private:
    friend class Lifecycle;
    friend class Runtime;
    void Add(Component& c);
    void Remove(Component& c);

    std::vector<Component*> items_;
    uint64_t version_ = 0;
    mutable std::vector<Component*> sorted_;
    mutable std::vector<std::pair<std::vector<uint32_t>, Component*>> keyed_;
    mutable uint64_t sortedVersion_ = ~uint64_t{0};
    mutable uint64_t sortedHierarchy_ = 0;
};

template <class T>
class ComponentList final : public ComponentListBase {
  public:
    [[nodiscard]] bool Accepts(Component& c) const override { return detail::As<T>(&c) != nullptr; }
    /// The list of `rt`, made (and filled from its loaded scenes) on the first call.
    static ComponentList& Of(Runtime& rt);
};

namespace detail {
using MakeComponentList = std::unique_ptr<ComponentListBase> (*)();
ComponentListBase& ComponentListOf(Runtime& rt, const std::type_info& type, MakeComponentList make);
} // namespace detail

template <class T>
ComponentList<T>& ComponentList<T>::Of(Runtime& rt) {
    return static_cast<ComponentList&>(detail::ComponentListOf(
        rt, typeid(T), []() -> std::unique_ptr<ComponentListBase> { return std::make_unique<ComponentList>(); }));
}

} // namespace engine
