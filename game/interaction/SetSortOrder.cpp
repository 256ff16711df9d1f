/*
 * Copies layerID into the sorting order of the object's mesh renderer, or of its sprite renderer
 * when it has no mesh renderer; with neither, nothing changes.
 */
#include "game/interaction/SetSortOrder.h"

#include "engine/data/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"

namespace game {

void SetSortOrder::Start() {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->sortingOrder = layerID;
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = layerID;
}

MS_REGISTER(SetSortOrder) { r.MS_FIELD(layerID); }

} // namespace game
