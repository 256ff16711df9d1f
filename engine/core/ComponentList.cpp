#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
// Where a component stands in scene order: its scene's rank, the sibling index (plus one) at
// each level from the root down, then 0 and its index on its object, so that an object's
// components come before its children's.
void OrderKey(const Component& c, std::vector<uint32_t>& key) {
    key.clear();
    const SceneObject& o = c.GetObject();
    const auto& comps = o.Components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c) key.push_back(static_cast<uint32_t>(i));
    key.push_back(0);
    for (const SceneObject* x = &o; x; x = x->Parent())
        key.push_back(static_cast<uint32_t>(x->SiblingIndex()) + 1);
    uint32_t rank = 2;
    if (Runtime* rt = Runtime::CurrentOrNull()) {
        const Scene* s = o.GetScene();
        if (s == &rt->Scenes().ActiveScene()) rank = 0;
        else if (s == &rt->Scenes().PersistentScene()) rank = 1;
    }
    key.push_back(rank);
    std::reverse(key.begin(), key.end());
}
} // namespace

void ComponentListBase::Add(Component& c) {
    items_.push_back(&c);
    ++version_;
}

void ComponentListBase::Remove(Component& c) {
    auto it = std::find(items_.begin(), items_.end(), &c);
    if (it == items_.end()) return;
    items_.erase(it);
    ++version_;
}

const std::vector<Component*>& ComponentListBase::InSceneOrder() const {
    const uint64_t hierarchy = SceneObject::HierarchyVersion();
    if (sortedVersion_ == version_ && sortedHierarchy_ == hierarchy) return sorted_;
    auto& keyed = keyed_; // its key vectors keep their memory from one sort to the next
    if (keyed.size() < items_.size()) keyed.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        OrderKey(*items_[i], keyed[i].first);
        keyed[i].second = items_[i];
    }
    const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(items_.size());
    // Swapping sorts move the key vectors without copying them.
    std::sort(keyed.begin(), end, [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_.clear();
    for (auto it = keyed.begin(); it != end; ++it)
        sorted_.push_back(it->second);
    sortedVersion_ = version_;
    sortedHierarchy_ = hierarchy;
    return sorted_;
}

} // namespace engine
