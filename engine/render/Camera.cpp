#include "engine/render/Camera.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace engine {

Camera* Camera::Current() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsEnabled() && (!best || c->depth >= best->depth)) best = c;
    return best;
}

Camera* Camera::Main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsEnabled() && c->GetObject().tag == "MainCamera") return c;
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
