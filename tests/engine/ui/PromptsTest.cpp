// Prompts are found by what the registry says of a component's panel fields and of the methods
// their buttons call, not by the names of objects.
#include "UiFixture.h"

#include "engine/data/Registry.h"
#include "engine/ui/Prompts.h"

namespace engine::test {

// A screen owner as a game would register one: a start panel, a won panel, a question.
class Dialog : public Component {
    MS_COMPONENT(Dialog)
  public:
    Ref<SceneObject> startPanel;
    Ref<SceneObject> wonPanel;
    Ref<SceneObject> question;
    Ref<SceneObject> decoration; // a plain ref: no panel
    void Next() {}
    void Watch() {}
    void Choose(int) {}
    void Open(int) {}
    void Close() {}
    void Settings() {}
};

// Settings is registered as a plain method, so it can be called but gives no answer. Choose
// carries an argument, so it answers Proceed when called with 0 and None when called with 2. Open
// is registered without one and answers Take for an argument such as 4.
MS_REGISTER(Dialog) {
    r.MS_PANEL(startPanel, Start)
        .MS_PANEL(wonPanel, RunWon)
        .MS_PANEL(question, Prompt)
        .MS_FIELD(decoration)
        .MS_ANSWER(Next, Proceed)
        .MS_ANSWER(Watch, Rewarded)
        .MS_ANSWER(Choose, Proceed, 0)
        .MS_ANSWER(Open, Take)
        .MS_ANSWER(Close, Dismiss)
        .MS_METHOD(Settings);
}

namespace {

class PromptsTest : public UiTest {
  protected:
    // Dialog sits on the canvas itself and the three panels are its children. decoration points at
    // the canvas with no role: if it counted as a prompt, the HUD button directly under the canvas
    // would be listed as an answer.
    PromptsTest() {
        canvas = MakeCanvas();
        dialog = canvas->AddComponent<Dialog>();
        start = MakeRect("A", canvas, FullScreen());
        won = MakeRect("B", canvas, FullScreen());
        question = MakeRect("C", canvas, FullScreen());
        dialog->startPanel = start;
        dialog->wonPanel = won;
        dialog->question = question;
        dialog->decoration = canvas;
    }
    // The call targets the canvas, where Dialog lives, whatever the parent is; the parent just
    // decides which panel the button sits in. A null arg stands for a call without an argument.
    Button* Bound(const std::string& name, SceneObject* parent, const char* method, json arg = nullptr) {
        Button* b = MakeButton(name, parent, Centred(50, 50));
        b->onClick.Add(*canvas, "Dialog", method, std::move(arg));
        return b;
    }
    // Reduces the answers to comparable pairs and keeps their order, so the tests below check the
    // order as well as the contents.
    static std::vector<std::pair<Button*, AnswerKind>> Open() {
        std::vector<std::pair<Button*, AnswerKind>> out;
        for (const PromptAnswer& a : OpenAnswers()) out.emplace_back(a.button, a.kind);
        return out;
    }

    SceneObject* canvas = nullptr;
    Dialog* dialog = nullptr;
    SceneObject *start = nullptr, *won = nullptr, *question = nullptr;
};

TEST_F(PromptsTest, PanelsAreFoundByTheirRoleAndShownOnlyWhenActive) {
    won->SetActive(false);
    EXPECT_EQ(PanelsWithRole(PanelRole::Start), std::vector<SceneObject*>{start});
    EXPECT_EQ(PanelsWithRole(PanelRole::RunWon), std::vector<SceneObject*>{won}) << "a hidden panel is still listed";
    EXPECT_TRUE(PanelsWithRole(PanelRole::RunFailed).empty());
    EXPECT_EQ(ShownPanel(PanelRole::Start), start);
    EXPECT_EQ(ShownPanel(PanelRole::RunWon), nullptr);
    won->SetActive(true);
    EXPECT_EQ(ShownPanel(PanelRole::RunWon), won);
    // An owner on an inactive object has no panels.
    canvas->SetActive(false);
    EXPECT_TRUE(PanelsWithRole(PanelRole::Start).empty());
}

TEST_F(PromptsTest, AButtonAnswersByTheMethodItCallsAndItsArgument) {
    const struct {
        const char* method;
        json arg;
        AnswerKind kind;
    } cases[] = {
        {"Next", nullptr, AnswerKind::Proceed},  {"Watch", nullptr, AnswerKind::Rewarded},
        {"Choose", 0, AnswerKind::Proceed},      {"Choose", 2, AnswerKind::None},
        {"Open", 4, AnswerKind::Take},           {"Close", nullptr, AnswerKind::Dismiss},
        {"Settings", nullptr, AnswerKind::None},
    };
    // The buttons share one name and one parent, so a difference in the result can come just from
    // the method and its argument.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.arg.dump());
        EXPECT_EQ(AnswerOf(*Bound("Any", question, c.method, c.arg)), c.kind);
    }
    // This button has a code listener that counts clicks but no data call, so it leads to no
    // registered method even though its name matches Next.
    Button* codeOnly = MakeButton("Next", question, Centred(50, 50));
    EXPECT_EQ(AnswerOf(*codeOnly), AnswerKind::None) << "a button's name says nothing";
}

TEST_F(PromptsTest, OnlyButtonsOfShownPromptsThatCanBePressedAreAnswers) {
    Button* next = Bound("X", question, "Next");
    Button* watch = Bound("Y", won, "Watch");
    Button* inert = Bound("Z", question, "Close");
    inert->interactable = false;
    Bound("Hud", canvas, "Next");  // the same answer outside any prompt: the running HUD's button
    Bound("OnStart", start, "Next"); // a start panel is not a prompt
    SceneObject* hiddenRow = MakeRect("Row", question, FullScreen());
    Bound("Hidden", hiddenRow, "Watch");
    // The button in the row stays active itself; turning off its parent must be enough to leave it
    // out, although the question panel above it is shown.
    hiddenRow->SetActive(false);

    using Answers = std::vector<std::pair<Button*, AnswerKind>>;
    // watch comes first although next was created first: won stands before question both in the
    // registration and among the canvas's children.
    EXPECT_EQ(Open(), (Answers{{watch, AnswerKind::Rewarded}, {next, AnswerKind::Proceed}}));
    question->SetActive(false);
    EXPECT_EQ(Open(), (Answers{{watch, AnswerKind::Rewarded}}));
    won->SetActive(false);
    EXPECT_TRUE(Open().empty());
}

} // namespace
} // namespace engine::test
