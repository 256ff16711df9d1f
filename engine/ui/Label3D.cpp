#include "engine/ui/Label3D.h"

#include "engine/data/Registry.h"

using engine::Label3D;
MS_REGISTER(Label3D) {
    r.Field("text", &Label3D::text)
        .Field("color", &Label3D::color)
        .Field("worldHeight", &Label3D::worldHeight)
        .Field("offset", &Label3D::offset);
}
