#pragma once
// UiSystem: the UI's per-frame work, installed on a runtime:
//   SystemPhase::Input (right after the input step, which Install also installs): hit testing.
//   SystemPhase::Overlay (after OnGUI): sliders follow their values, layout, and the frame's
//   UiDrawList (canvases, the immediate overlay, overlay canvases, the toast, world labels).
//
// Hit testing follows the first touch (Input::GetTouch(0)). When it Begins, the topmost touch
// catcher under it is found: a raycastTarget Graphic, a Button or a UiPointerDown, on an active
// object of an enabled canvas, not under a CanvasGroup that lets touches through; overlay
// canvases first, then higher sortOrder, then later in the tree. From that object up, the first
// enabled Button or UiPointerDown handles the touch: a UiPointerDown runs at once; a Button is
// pressed, and clicks if the same finger Ends (not Cancels) over it while it is still active and
// interactable. A catcher with no handler (a full-screen panel image) just blocks. Touches are
// never consumed: game code still sees them through Input and TrackedTouches.

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class RectTransform;
class Runtime;
class SceneObject;

class UiSystem {
  public:
    /// Installs the input step (if needed) and the UI steps on `runtime`, once.
    static void Install(Runtime& runtime);

    /// The draw list built in the last frame's overlay phase.
    [[nodiscard]] static const UiDrawList& LastDrawList();

    /// Clicks `button` as a finished tap would, if it is clickable: active in the hierarchy,
    /// enabled, interactable, under an enabled canvas, no CanvasGroup forbidding it. Does not
    /// look at what covers it. Otherwise returns false and says why in `whyNot`.
    static bool Press(Button& button, std::string* whyNot = nullptr);
    /// The same for the Button on `object`.
    static bool Press(SceneObject& object, std::string* whyNot = nullptr);
    /// Called with every button Press() clicks (a session recorder: taps are recorded as touches).
    /// Reset with every new Runtime.
    static void SetPressObserver(std::function<void(Button&)> observer);
    /// Empty when `button` is clickable, else the reason it is not.
    [[nodiscard]] static std::string WhyNotClickable(const Button& button);

    /// The topmost touch catcher at a touch position (bottom-left origin), or nullptr.
    [[nodiscard]] static SceneObject* Raycast(Vec2 touchPosition);
    /// The first touch is over `rect` (at any phase).
    [[nodiscard]] static bool IsPointerOverRect(const RectTransform& rect);
    [[nodiscard]] static bool IsPointerOverRect(const RectTransform& rect, Vec2 touchPosition);
    /// The first touch is over some touch catcher of the UI.
    [[nodiscard]] static bool IsPointerOverUi();
    /// The centre of `object`'s rect as a touch position, to tap it with InputScript.
    [[nodiscard]] static Vec2 TouchPointOf(const SceneObject& object);

    /// The button under a finger that went down on it and is still over it, or nullptr.
    [[nodiscard]] static Button* PressedButton();

    /// The two steps, for hosts that drive them by hand.
    static void ProcessInput();
    static void BuildDrawList();
};

} // namespace engine
