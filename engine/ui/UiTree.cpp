/*
 * Flattens the UI into one list of nodes. Build sorts the root canvases, then Visit descends from
 * each, deriving a child's frame, alpha and touch flags from its parent's node, so a parent must
 * be finished before its children. Drawing and hit testing both rely on the resulting order.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> UiTree::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(canvases);
    return canvases;
}

void UiTree::CanvasesInDrawOrder(std::vector<Canvas*>& canvases) {
    canvases.clear();
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    for (Component* k : ComponentList<Canvas>::Of(*rt).InSceneOrder()) {
        auto* c = static_cast<Canvas*>(k);
        // A canvas nested in another is left out here because Visit reaches it through its root;
        // listing it would add its nodes twice.
        if (c->IsEnabled() && Canvas::RootOf(c->GetObject()) == c) canvases.push_back(c);
    }
    // Stable, and without the buffer std::stable_sort takes each frame: canvases are few.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Overlay outranks sortOrder: a plain canvas with order 100 still comes before an overlay
        // one with order 0.
        if (a->overlay != b->overlay) return !a->overlay;
        return a->sortOrder < b->sortOrder;
    };
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j)
            std::swap(canvases[j], canvases[j - 1]);
}

void UiTree::Visit(SceneObject& object, const UiNode* parent, Canvas& root, std::vector<UiNode>& out) {
    if (!object.ActiveSelf()) return;
    if (parent) {
        // A disabled canvas nested in the tree hides its part of it.
        if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
    }
    UiNode node;
    node.object = &object;
    node.canvas = &root;
    // A root always gets the full screen; its own RectTransform and local scale are not read.
    node.frame = parent ? UiLayout::Child(parent->frame, object) : UiLayout::Root(&root);
    node.rect = UiLayout::ToScreen(node.frame);
    if (parent) {
        node.alpha = parent->alpha;
        node.interactable = parent->interactable;
        node.blocksRaycasts = parent->blocksRaycasts;
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. A disabled group changes nothing,
        // and an inner group cannot lift an outer one's ban.
        node.alpha *= Clamp01(group->alpha);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    out.push_back(node);
    // A copy: `out` grows, and may move, while the children are visited.
    const UiNode self = out.back();
    for (const auto& child : object.Children())
        Visit(*child, &self, root, out);
}

UiTreeSnapshot UiTree::Build() {
    UiTreeSnapshot snap;
    Build(snap);
    return snap;
}

void UiTree::Build(UiTreeSnapshot& snap) {
    snap.nodes.clear();
    snap.firstOverlayNode = 0;
    // Reused from frame to frame; Build does not call into game code, so it never nests.
    static std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(canvases);
    bool overlaySeen = false;
    for (Canvas* c : canvases) {
        // Overlay canvases are sorted last, so the node count at the first of them splits the list
        // in two.
        if (c->overlay && !overlaySeen) {
            overlaySeen = true;
            snap.firstOverlayNode = snap.nodes.size();
        }
        Visit(c->GetObject(), nullptr, *c, snap.nodes);
    }
    // With no overlay canvas the split sits at the end, which leaves the overlay range empty.
    if (!overlaySeen) snap.firstOverlayNode = snap.nodes.size();
}

} // namespace engine
