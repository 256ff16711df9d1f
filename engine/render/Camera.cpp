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
    r.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("layerCullDistances", &Camera::layerCullDistances);
}

} // namespace engine
