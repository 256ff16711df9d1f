/*
 * Registers the world label's text, colour, height and offset for data.
 */
#include "engine/ui/Label3D.h"

#include "engine/data/Registry.h"

using engine::Label3D;
MS_REGISTER(Label3D) {
    r.MS_FIELD(text)
        .MS_FIELD(color)
        .MS_FIELD(worldHeight)
        .MS_FIELD(offset);
}
