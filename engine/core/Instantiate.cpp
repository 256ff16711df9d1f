// Copies of object trees. Two passes: first the objects (and a reserved handle for every
// component), so that the remap table knows every copied target; then the components,
// copy-constructed while the table is active, so each Ref member that points inside the
// original tree comes out pointing at the copy.

#include "engine/core/Lifecycle.h"
#include "engine/core/LifecycleInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <unordered_map>

namespace engine {

namespace {
uint64_t Key(Handle h) {
    return (uint64_t(h.index) << 32) | h.generation;
}

thread_local const std::unordered_map<uint64_t, Handle>* t_remap = nullptr;
} // namespace

Handle detail::RemapForCopy(Handle h) {
    if (!t_remap || h.IsNull()) return h;
    auto it = t_remap->find(Key(h));
    return it == t_remap->end() ? h : it->second;
}

class ObjectCopier {
  public:
    std::unique_ptr<SceneObject> Copy(const SceneObject& original) {
        auto root = CopyObjects(original);
        {
            const auto* previous = t_remap;
            t_remap = &remap_;
            CopyComponents(original, *root);
            t_remap = previous;
        }
        // Reserved slots of components that could not be copied stay unused.
        for (Handle h : unusedReservations_)
            HandleTable::Release(h);
        return root;
    }

    /// Puts a copy under `parent` (or the active scene), optionally at a world pose, then runs
    /// its hooks: they see the final pose.
    static SceneObject* Place(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Vec3* pos,
                              const Quat* rot) {
        SceneObject* raw = copy.get();
        SceneObject::HierarchyChanged();
        if (parent) {
            raw->parent_ = parent;
            parent->children_.push_back(std::move(copy));
            raw->SetSceneRecursive(parent->GetScene());
        } else if (Runtime* rt = Runtime::CurrentOrNull()) {
            Scene& scene = rt->Scenes().ActiveScene();
            raw->parent_ = nullptr;
            scene.roots_.push_back(std::move(copy));
            raw->SetSceneRecursive(&scene);
        } else {
            Log::Error("Instantiate: no runtime to hold the copy");
            return nullptr;
        }
        if (pos) raw->SetPosition(*pos);
        if (rot) raw->SetRotation(*rot);
        if (Lifecycle::IsLive(*raw) && raw->ActiveInHierarchy()) Lifecycle::ActivateTree(*raw);
        return raw;
    }

  private:
    std::unique_ptr<SceneObject> CopyObjects(const SceneObject& o) {
        auto copy = std::make_unique<SceneObject>(o.name);
        copy->tag = o.tag;
        copy->layer = o.layer;
        copy->activeSelf_ = o.activeSelf_;
        copy->localPosition_ = o.localPosition_;
        copy->localRotation_ = o.localRotation_;
        copy->localScale_ = o.localScale_;
        remap_[Key(o.GetHandle())] = copy->GetHandle();
        for (auto& c : o.components_) {
            if (c->IsDestroyed()) continue;
            Handle reserved = HandleTable::Reserve();
            remap_[Key(c->GetHandle())] = reserved;
            reservations_.push_back(reserved);
        }
        for (auto& child : o.children_) {
            if (child->IsDestroyed()) continue;
            auto cc = CopyObjects(*child);
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    }

    void CopyComponents(const SceneObject& o, SceneObject& copy) {
        for (auto& c : o.components_) {
            if (c->IsDestroyed()) continue;
            Handle reserved = reservations_[next_++];
            detail::SetAdoptHandle(reserved);
            std::unique_ptr<Component> cc = c->Clone();
            detail::SetAdoptHandle({});
            if (!cc) {
                unusedReservations_.push_back(reserved);
                continue;
            }
            cc->object_ = &copy;
            copy.components_.push_back(std::move(cc));
        }
        size_t childIndex = 0;
        for (auto& child : o.children_) {
            if (child->IsDestroyed()) continue;
            CopyComponents(*child, *copy.children_[childIndex++]);
        }
    }

    std::unordered_map<uint64_t, Handle> remap_;
    std::vector<Handle> reservations_;
    std::vector<Handle> unusedReservations_;
    size_t next_ = 0;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
    return ObjectCopier().Copy(original);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    return ObjectCopier::Place(CopyTree(original), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, Vec3 worldPosition,
                         Quat worldRotation) {
    return ObjectCopier::Place(CopyTree(original), parent, &worldPosition, &worldRotation);
}

} // namespace engine
