#pragma once
// Button: clicked when a touch goes down and comes up over it (see UiSystem for the rules), or
// through UiSystem::Press. While pressed (the finger still over it) its target graphic is tinted
// and its subtree drawn slightly smaller, back to full size on release: the "pop". A
// non-interactable button is tinted as disabled and swallows touches without clicking.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EventList.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace engine {

class Button : public Component {
    MS_COMPONENT(Button)
  public:
    bool interactable = true;
    /// Data calls, then code listeners, in order on each click; a failing one is logged and the
    /// rest still run.
    EventList onClick;
    /// The graphic tinted by the button's state; empty: the first Graphic on its object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Drawn scale of the button's subtree while pressed; 1 turns the pop off.
    float pressedScale = 0.95f;

    void AddOnClick(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
    /// Runs the click bindings (no checks: UiSystem decides whether a click happens).
    void InvokeOnClick();
    [[nodiscard]] Graphic* TargetGraphic() const;
    /// A touch that went down on it is still down over it.
    [[nodiscard]] bool IsPressed() const;
    /// The tint for its target graphic in its current state.
    [[nodiscard]] Color StateColor(bool interactableHere) const;
};

} // namespace engine
