#include "game/interaction/ObjectProperties.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_STRUCT(ObjectProperties) {
    r.Field("_3dObject", &ObjectProperties::_3dObject).Field("_buttonsObject", &ObjectProperties::_buttonsObject);
}

} // namespace game
