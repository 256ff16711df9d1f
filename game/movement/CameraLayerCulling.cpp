/*
 * Finds the camera on its own object if none is set, then hands it the distance table once.
 */
#include "game/movement/CameraLayerCulling.h"

#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

namespace game {

void CameraLayerCulling::Start() {
    if (!camera) camera = GetComponent<engine::Camera>();
    // Replaces a distance the scene may have set for this layer.
    distances[kCulledLayer] = kCulledDistance;
    if (engine::Camera* c = camera.Get()) c->layerCullDistances = distances;
}

MS_REGISTER(CameraLayerCulling) {
    r.MS_FIELD(camera).MS_FIELD(distances);
}

} // namespace game
