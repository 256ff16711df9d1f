#pragma once
// The prompts on screen and the buttons that answer them, found through what the registry says
// of fields (PanelRole, registered with MS_PANEL) and methods (AnswerKind, MS_ANSWER), never by
// object or method names: renaming a panel, a button or a method leaves the bot working.
//
//   for (const PromptAnswer& a : OpenAnswers())
//       if (a.kind == AnswerKind::Proceed) UiSystem::Press(*a.button);

#include "engine/data/TypeInfo.h"

#include <vector>

namespace engine {

class Button;
class SceneObject;

/// The objects that `role` fields of components on active objects point at, in scene order
/// (shown or hidden; empty references left out).
[[nodiscard]] std::vector<SceneObject*> PanelsWithRole(PanelRole role);
/// The first of PanelsWithRole(role) that is active in hierarchy, or nullptr.
[[nodiscard]] SceneObject* ShownPanel(PanelRole role);

/// How a click of `button` answers a prompt: the kind of its first data call that answers one
/// (with the registered argument, when the answer names one); None when no call does.
[[nodiscard]] AnswerKind AnswerOf(const Button& button);

struct PromptAnswer {
    Button* button = nullptr;
    AnswerKind kind = AnswerKind::None;
};
/// The answers a player could press now: interactable, enabled buttons shown inside a shown
/// prompt (Prompt, RunWon or RunFailed), in scene order.
[[nodiscard]] std::vector<PromptAnswer> OpenAnswers();

} // namespace engine
