#include "engine/ui/UiPointerDown.h"

#include "engine/data/Registry.h"

using engine::UiPointerDown;
MS_REGISTER(UiPointerDown) {
    r.Field("onPointerDown", &UiPointerDown::onPointerDown);
}
