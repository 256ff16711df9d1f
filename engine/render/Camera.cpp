/*
 * Chooses the camera to draw with from the runtime's list of enabled cameras, which holds them as
 * base pointers in scene order.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

#include <vector>

namespace engine {

namespace {
// The runtime's list of enabled cameras, in scene order: asked for every frame, so no search.
const std::vector<Component*>* EnabledCameras() {
    Runtime* rt = Runtime::CurrentOrNull();
    // Without a runtime there is no list, and both lookups then end in nullptr.
    return rt ? &ComponentList<Camera>::Of(*rt).InSceneOrder() : nullptr;
}
} // namespace

Camera* Camera::Current() {
    Camera* best = nullptr;
    if (const std::vector<Component*>* cameras = EnabledCameras())
        for (Component* k : *cameras) {
            auto* c = static_cast<Camera*>(k);
            // The >= lets a later camera win a tie: of depths 0, 1 and 1 the third is chosen.
            if (c->IsEnabled() && (!best || c->depth >= best->depth)) best = c;
        }
    return best;
}

Camera* Camera::Main() {
    if (const std::vector<Component*>* cameras = EnabledCameras())
        for (Component* k : *cameras) {
            auto* c = static_cast<Camera*>(k);
            // Depth plays no part here, so Main can differ from Current while another camera
            // renders over it.
            if (c->IsEnabled() && c->GetObject().tag == "MainCamera") return c;
        }
    return Current();
}

MS_REGISTER(Camera) {
    r.MS_FIELD(fieldOfView)
        .MS_FIELD(nearClipPlane)
        .MS_FIELD(farClipPlane)
        .MS_FIELD(depth)
        .MS_FIELD(layerCullDistances);
}

} // namespace engine
