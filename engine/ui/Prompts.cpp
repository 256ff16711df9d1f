/*
 * Finds prompt panels and the buttons that answer them from registered metadata. Panels gathers
 * the objects that role-marked fields point at, and AnswerOf reads a button's click calls.
 * OpenAnswers joins the two, keeping usable buttons inside panels that are showing.
 */
#include "engine/ui/Prompts.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

namespace {

// The roles whose panels OpenAnswers looks in for buttons; a new role that awaits an answer must
// be added here.
bool IsPrompt(PanelRole role) {
    return role == PanelRole::Prompt || role == PanelRole::RunWon || role == PanelRole::RunFailed;
}

// Collects the objects referenced by fields whose role `want` accepts. The components come from
// the loaded roots, but a referenced panel may itself be hidden, so callers check that.
template <class Want>
std::vector<SceneObject*> Panels(Want want) {
    std::vector<SceneObject*> found;
    for (SceneObject* root : detail::LoadedRoots())
        for (Component* c : root->GetComponentsInChildren<Component>(false)) {
            const TypeInfo* type = Registry::Of(*c);
            if (!type) continue;
            for (const FieldInfo* f : type->Fields()) {
                if (f->panel == PanelRole::None || !want(f->panel)) continue;
                std::string err;
                // An unresolved reference is skipped and its error text dropped. Two fields may
                // point at one panel, which is listed once, at its first place.
                if (SceneObject* panel = type->GetFieldObject(*c, f->name, &err))
                    if (std::find(found.begin(), found.end(), panel) == found.end()) found.push_back(panel);
            }
        }
    return found;
}

} // namespace

std::vector<SceneObject*> PanelsWithRole(PanelRole role) {
    return Panels([role](PanelRole r) { return r == role; });
}

SceneObject* ShownPanel(PanelRole role) {
    for (SceneObject* p : PanelsWithRole(role))
        if (p->ActiveInHierarchy()) return p;
    return nullptr;
}

AnswerKind AnswerOf(const Button& button) {
    for (const EventCall& call : button.onClick.Calls()) {
        const TypeInfo* type = Registry::Find(call.component);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method || method->answer == AnswerKind::None) continue;
        // A null registered argument accepts any call. Otherwise the call's argument must be
        // equal: an answer registered for 2 ignores a call passing 1, and the search moves on to
        // the next call.
        if (!method->answerArg.is_null() && method->answerArg != call.argument) continue;
        return method->answer;
    }
    return AnswerKind::None;
}

std::vector<PromptAnswer> OpenAnswers() {
    std::vector<SceneObject*> shown = Panels(IsPrompt);
    std::erase_if(shown, [](SceneObject* p) { return !p->ActiveInHierarchy(); });
    std::vector<PromptAnswer> answers;
    if (shown.empty()) return answers;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->interactable || !b->IsEnabled()) continue;
        // The panel object may itself carry the button, so it is compared as well as its
        // descendants.
        const bool inside = std::any_of(shown.begin(), shown.end(), [b](SceneObject* p) {
            return &b->GetObject() == p || b->GetObject().IsChildOf(*p);
        });
        if (!inside) continue;
        if (const AnswerKind kind = AnswerOf(*b); kind != AnswerKind::None) answers.push_back({b, kind});
    }
    return answers;
}

} // namespace engine
