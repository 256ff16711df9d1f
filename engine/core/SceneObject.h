#pragma once
// SceneObject: a node of a scene with a name, tag, layer, own active flag, a transform and
// its components in order. Active in the hierarchy = own flag and every ancestor's flag.
// Children are owned by their parent; roots by their Scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeTest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public Handled {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31

    // [SECTION] Activity
    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const {
        if (activeEpoch_ != s_activeEpoch) CacheActive();
        return activeCached_ && !IsDestroyed();
    }
    /// Sets the own flag. Becoming active runs Awake (first time) and OnEnable for the subtree
    /// before returning; becoming inactive runs OnDisable and stops the subtree's sequences.
    void SetActive(bool active);

    // [SECTION] Hierarchy
    [[nodiscard]] SceneObject* Parent() const { return parent_; }
    [[nodiscard]] SceneObject& Root();
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] SceneObject* Child(int index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    /// Moves under `parent` (nullptr: a root of its scene), keeping the world pose or the local one.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A direct child by name, or nullptr.
    [[nodiscard]] SceneObject* FindChild(std::string_view childName) const;
    /// A descendant by a path of names ("Panel/Button"), or nullptr.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The first descendant (depth first) with that name, or nullptr.
    [[nodiscard]] SceneObject* FindDeep(std::string_view descendantName) const;
    [[nodiscard]] bool IsChildOf(const SceneObject& ancestor) const;
    /// "Root/Child/Grandchild".
    [[nodiscard]] std::string Path() const;
    [[nodiscard]] Scene* GetScene() const { return scene_; }
    /// Moves whenever an object is added, reparented, reordered or taken out anywhere.
    [[nodiscard]] static uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    /// Hands over the objects whose local transform or parent changed since the last call (each
    /// once; destroyed ones are gone) and starts a new list. `out`'s memory is reused.
    static void TakeMoved(std::vector<SceneObject*>& out);

    // [SECTION] Transform
    [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
    [[nodiscard]] Quat LocalRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        NoteMoved();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        NoteMoved();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        NoteMoved();
    }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::Euler(deg);
        NoteMoved();
    }

    [[nodiscard]] Vec3 Position() const;
    [[nodiscard]] Quat Rotation() const;
    /// World scale, ignoring rotation shear (the product of the local scales).
    [[nodiscard]] Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    [[nodiscard]] Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    [[nodiscard]] Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    [[nodiscard]] Vec3 Right() const { return Rotation() * Vec3::Right(); }
    [[nodiscard]] Vec3 Up() const { return Rotation() * Vec3::Up(); }
    [[nodiscard]] Mat4 LocalToWorld() const;
    [[nodiscard]] Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const {
        return WorldToLocal().TransformPoint(world);
    }
    /// Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    /// Rotates by Euler degrees about its own axes (local) or the world's.
    void Rotate(Vec3 eulerDeg, bool local = true);
    /// Turns so that its forward points at `target`.
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

    // [SECTION] Components
    /// Adds a component; on an active object in a live scene it is awoken and enabled at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = detail::As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = detail::As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same, appended to `out`.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }
    /// This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // [SECTION] Events, delivered to every component in order, disabled ones included
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollisionEnter(Collision& collision);
    void SendTriggerEnter2D(Collider2D& other);
    void SendCollisionEnter2D(Collision2D& collision);

  private:
    friend class Scene;
    friend class Lifecycle;
    friend class ObjectCopier;
    friend class SceneManager;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = detail::As<T>(c.get())) out.push_back(t);
        for (auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    void CacheActive() const;
    void NoteMoved() {
        ++s_transformEpoch;
        if (moveLogIndex_ < 0) LogMove();
    }
    void LogMove();
    /// Own flags or parents changed somewhere: every cached active-in-hierarchy is stale.
    static void InvalidateActive() { ++s_activeEpoch; }
    /// An object was added, moved or taken out somewhere.
    static void HierarchyChanged() {
        ++s_activeEpoch;
        ++s_hierarchyVersion;
        ++s_transformEpoch;
    }
    std::unique_ptr<SceneObject> DetachFromParent();

    bool activeSelf_ = true;
    // Every ancestor's own flag and this one's, valid while activeEpoch_ == s_activeEpoch.
    mutable bool activeCached_ = false;
    mutable uint64_t activeEpoch_ = 0;
    static inline uint64_t s_activeEpoch = 1;
    static inline uint64_t s_hierarchyVersion = 1;
    // The local-to-world matrix, valid while worldEpoch_ == s_transformEpoch (which moves with
    // every change of any transform or parent).
    mutable Mat4 worldCache_;
    mutable uint64_t worldEpoch_ = 0;
    static inline uint64_t s_transformEpoch = 1;
    // Moved since the last TakeMoved: the objects, each with its index in the list (-1: not in it).
    int moveLogIndex_ = -1;
    static inline std::vector<SceneObject*> s_moved;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

} // namespace engine
