/*
 * Works out a button's look and runs its click bindings. It stores no press state: IsPressed asks
 * UiSystem, and StateColor builds on that answer.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::InvokeOnClick() {
    onClick.Invoke();
}

Graphic* Button::TargetGraphic() const {
    // An assigned graphic wins over one on the same object.
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsPressed() const {
    return UiSystem::PressedButton() == this;
}

Color Button::StateColor(bool interactableHere) const {
    // Disabled takes precedence over pressed, whether the button's own flag or the caller's says
    // so.
    if (!interactable || !interactableHere) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

} // namespace engine

using engine::Button;
MS_REGISTER(Button) {
    r.MS_FIELD(interactable)
        .MS_FIELD(onClick)
        .MS_FIELD(targetGraphic)
        .MS_FIELD(normalColor)
        .MS_FIELD(pressedColor)
        .MS_FIELD(disabledColor)
        .MS_FIELD(pressedScale)
        .MS_METHOD(InvokeOnClick);
}
