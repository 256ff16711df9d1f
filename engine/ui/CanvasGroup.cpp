/*
 * Registers the group's opacity and input switches as data fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/Registry.h"

using engine::CanvasGroup;
MS_REGISTER(CanvasGroup) {
    r.MS_FIELD(alpha)
        .MS_FIELD(interactable)
        .MS_FIELD(blocksRaycasts);
}
