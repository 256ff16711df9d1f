/*
 * Registers UiPointerDown and exposes its listener list as a field.
 */
#include "engine/ui/UiPointerDown.h"

#include "engine/data/Registry.h"

using engine::UiPointerDown;
MS_REGISTER(UiPointerDown) {
    r.MS_FIELD(onPointerDown);
}
