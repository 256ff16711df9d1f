#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::InvokeOnClick() {
    onClick.Invoke();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsPressed() const {
    return UiSystem::PressedButton() == this;
}

Color Button::StateColor(bool interactableHere) const {
    if (!interactable || !interactableHere) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

} // namespace engine

using engine::Button;
MS_REGISTER(Button) {
    r.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedScale", &Button::pressedScale)
        .Method("InvokeOnClick", &Button::InvokeOnClick);
}
