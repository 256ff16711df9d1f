/*
 * Builds a tree of nodes whose effective active state and world matrix are computed when read and
 * then cached. A change is not pushed down the tree: it bumps a static epoch, which makes the
 * caches of all objects stale at once, and the next read recomputes up the parent chain. Moved
 * objects are also logged once in a static list that TakeMoved hands over. Reparenting passes the
 * owning pointer between child and root lists, then tells Lifecycle if the effective active state
 * flipped. The static epochs and list have no locking, so objects must be used from one thread.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Guard.h"
#include "engine/core/LifecycleInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {}

SceneObject::~SceneObject() {
    // Children and components go with their owner; their handles are released by ~Handled.
    children_.clear();
    components_.clear();
    // The slot is blanked, not erased, because other logged objects hold their own index into
    // s_moved. TakeMoved drops the blanks.
    if (moveLogIndex_ >= 0) s_moved[static_cast<size_t>(moveLogIndex_)] = nullptr;
}

void SceneObject::LogMove() {
    moveLogIndex_ = static_cast<int>(s_moved.size());
    s_moved.push_back(this);
}

void SceneObject::TakeMoved(std::vector<SceneObject*>& out) {
    out.clear();
    // After the swap s_moved owns the caller's emptied buffer, so two buffers alternate without
    // new allocations.
    out.swap(s_moved);
    std::erase(out, nullptr);
    // Without this reset NoteMoved would take the object for already logged and never list it
    // again.
    for (SceneObject* o : out)
        o->moveLogIndex_ = -1;
}

void SceneObject::CacheActive() const {
    // Refreshes stale ancestors first and stops at the first one already current, so a later read
    // under the same parent costs one step.
    if (parent_ && parent_->activeEpoch_ != s_activeEpoch) parent_->CacheActive();
    activeCached_ = activeSelf_ && (!parent_ || parent_->activeCached_);
    activeEpoch_ = s_activeEpoch;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both reads give false, so
    // only the flag is stored and no hooks run.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    InvalidateActive();
    const bool now = ActiveInHierarchy();
    if (!Lifecycle::IsLive(*this) || was == now) return;
    if (now)
        Lifecycle::ActivateTree(*this);
    else
        Lifecycle::DeactivateTree(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Takes the owning pointer out of the parent's or scene's list; the object dies if the caller
// drops the result. Returns null if no list holds it. scene_ is left as it was.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    HierarchyChanged();
    return owned;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Refusing itself and its descendants keeps the parent chain free of cycles, on which the
    // upward loops and recursions here rely.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Errorf("SetParent: '{}' cannot become a child of its own descendant '{}'", name, parent->name);
        return;
    }
    // The world pose and active state are read through the old parent, so this has to come before
    // detaching.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();
    // A null parent means becoming a root of the current scene.
    Scene* scene = parent ? parent->scene_ : scene_;
    std::unique_ptr<SceneObject> owned = DetachFromParent();
    if (!owned) {
        Log::Errorf("SetParent: '{}' is not in a scene or parent", name);
        return;
    }
    if (parent) {
        parent->children_.push_back(std::move(owned));
        parent_ = parent;
    } else if (scene) {
        scene->roots_.push_back(std::move(owned));
    }
    HierarchyChanged();
    SetSceneRecursive(scene);
    NoteMoved();
    // parent_ is already the new one, so the setters convert the saved world pose into its space.
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A parent axis
        // of 0 cannot be undone and gives 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        NoteMoved();
    }
    const bool isActive = ActiveInHierarchy();
    if (Lifecycle::IsLive(*this) && wasActive != isActive) {
        if (isActive)
            Lifecycle::ActivateTree(*this);
        else
            Lifecycle::DeactivateTree(*this);
    }
}

int SceneObject::SiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int cur = SiblingIndex();
    // The index is the final position. In A B C D, moving B to 2 erases it to A C D and inserts at
    // 2, giving A C B D. The largest index, 3, is then the end of the shortened list, which insert
    // accepts.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[static_cast<size_t>(cur)]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(owned));
    HierarchyChanged();
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (!c->IsDestroyed() && c->name == childName) return c.get();
    return nullptr;
}

// "Panel/Button" looks up Panel among the direct children, then Button among Panel's. An empty
// path returns this object, and each step skips destroyed children.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDeep(std::string_view descendantName) const {
    for (auto& c : children_) {
        // Skips the destroyed child's whole subtree too.
        if (c->IsDestroyed()) continue;
        if (c->name == descendantName) return c.get();
        // Goes down before trying the next sibling, so a grandchild under the first child wins
        // over a later direct child of the same name.
        if (SceneObject* f = c->FindDeep(descendantName)) return f;
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not a child of itself.
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// [SECTION] Transform

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->LocalToWorld().TransformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->WorldToLocal().TransformPoint(world) : world;
    NoteMoved();
}

void SceneObject::SetRotation(Quat world) {
    // Normalizing keeps rounding errors from building up over repeated rotations.
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * world : world).Normalized();
    NoteMoved();
}

Mat4 SceneObject::LocalToWorld() const {
    // The epoch is shared, so moving any object makes this matrix stale as well. Alternating
    // writes and reads over many objects recomputes each chain every time.
    if (worldEpoch_ == s_transformEpoch) return worldCache_;
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    worldCache_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldEpoch_ = s_transformEpoch;
    return worldCache_;
}

void SceneObject::Rotate(Vec3 eulerDeg, bool local) {
    Quat q = Quat::Euler(eulerDeg);
    if (local) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left for the world's axes.
        localRotation_ = (localRotation_ * q).Normalized();
        NoteMoved();
    } else
        SetRotation(q * Rotation());
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (d.LengthSquared() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

// [SECTION] Components and events

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and the list entry are set before Lifecycle hears of the component, so code run
    // from there can already reach its object and siblings.
    raw->object_ = this;
    components_.push_back(std::move(component));
    Lifecycle::ComponentAttached(*raw);
    return raw;
}

namespace {
template <class F>
void DeliverToAll(SceneObject& o, const char* hook, F&& call) {
    // By index, and over a snapshot of the count: a receiver may add components.
    const auto& comps = o.Components();
    const size_t n = comps.size();
    // With three components, a fourth added by a receiver misses this event. The second bound
    // covers a list that shrank meanwhile.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsDestroyed()) continue;
        GuardedHook(*c, hook, [&] { call(*c); });
    }
}
} // namespace

void SceneObject::SendTriggerEnter(Collider& other) {
    DeliverToAll(*this, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}
void SceneObject::SendTriggerExit(Collider& other) {
    DeliverToAll(*this, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}
void SceneObject::SendCollisionEnter(Collision& collision) {
    DeliverToAll(*this, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}
void SceneObject::SendTriggerEnter2D(Collider2D& other) {
    DeliverToAll(*this, "OnTriggerEnter2D", [&](Component& c) { c.OnTriggerEnter2D(other); });
}
void SceneObject::SendCollisionEnter2D(Collision2D& collision) {
    DeliverToAll(*this, "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(collision); });
}

} // namespace engine
