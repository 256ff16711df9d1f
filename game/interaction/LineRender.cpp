/*
 * Copies the positions of two objects into the first two points of a line renderer on every
 * update.
 */
#include "game/interaction/LineRender.h"

#include "engine/data/Registry.h"

namespace game {

void LineRender::Update() {
    engine::SceneObject* a = start.Get();
    engine::SceneObject* b = end.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!a || !b || !line) return;
    // Points 0 and 1 must exist before they are set; a longer line keeps its further points.
    if (line->points.size() < 2) line->points.resize(2);
    line->SetPosition(0, a->Position());
    line->SetPosition(1, b->Position());
}

MS_REGISTER(LineRender) {
    r.MS_FIELD(start).MS_FIELD(end).MS_FIELD(lineRenderer);
}

} // namespace game
