#pragma once
// UiTree: one frame's walk over the UI: the enabled root canvases in draw order and, under each,
// every active object depth first (parents before children, siblings in order). The list is the
// draw order, and read backwards it is the hit-test order: later items lie on top.

#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

#include <vector>

namespace engine {

class Canvas;
class SceneObject;

struct UiNode {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr; ///< The root canvas.
    LayoutFrame frame;
    Rect rect;                  ///< Screen rect, origin top-left.
    float alpha = 1;            ///< Product of the CanvasGroup alphas above and on it.
    bool interactable = true;   ///< No CanvasGroup above or on it forbids interaction.
    bool blocksRaycasts = true; ///< No CanvasGroup above or on it lets touches through.
};

struct UiTreeSnapshot {
    std::vector<UiNode> nodes;
    /// Nodes from here on belong to "overlay" canvases (drawn above the immediate overlay).
    size_t firstOverlayNode = 0;
};

class UiTree {
  public:
    /// Enabled root canvases on active objects: plain ones by sortOrder, then overlay ones by
    /// sortOrder; ties keep scene order.
    [[nodiscard]] static std::vector<Canvas*> CanvasesInDrawOrder();
    /// The same into `out`, reusing its memory.
    static void CanvasesInDrawOrder(std::vector<Canvas*>& out);
    [[nodiscard]] static UiTreeSnapshot Build();
    /// The same into `snap`, reusing its memory.
    static void Build(UiTreeSnapshot& snap);

  private:
    static void Visit(SceneObject& object, const UiNode* parent, Canvas& root, std::vector<UiNode>& out);
};

} // namespace engine
