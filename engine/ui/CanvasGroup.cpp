#include "engine/ui/CanvasGroup.h"

#include "engine/data/Registry.h"

using engine::CanvasGroup;
MS_REGISTER(CanvasGroup) {
    r.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
