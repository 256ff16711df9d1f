/*
 * Drives animators frame by frame through a test runtime and checks their state, the pose of child
 * objects, and the events and IK calls that reach probe components. Clips and controllers are
 * added as JSON under names, and a test attaches an animator by controller name, sets parameters
 * and steps. A frame lasts a sixteenth of a second, which is exact in binary, so expected times
 * and positions can be worked out by counting frames. Several clips hold or ramp Body's x, which
 * then shows what plays and how far a fade has come.
 */
#include "AnimFixture.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

/// Receives clip events through registered methods.
class EventProbe : public Component {
    MS_COMPONENT(EventProbe)
  public:
    // Each handler appends its name and argument, so one comparison covers the order, the number
    // and the arguments of the calls.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void SetNeedleX(int x) { calls.push_back("SetNeedleX:" + std::to_string(x)); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    // std::to_string prints 2.5 as "2.500000"; the first three characters keep the expected text
    // short.
    void Weigh(float f) { calls.push_back("Weigh:" + std::to_string(f).substr(0, 3)); }
};
// The \"function\" text of a clip event is matched against these names. The four methods take no
// argument, an int, a string and a float, one for each form an event can have.
MS_REGISTER(EventProbe) {
    r.MS_METHOD(Hit)
        .MS_METHOD(SetNeedleX)
        .MS_METHOD(Say)
        .MS_METHOD(Weigh);
}

/// Knows only "Hit".
class HitOnlyProbe : public Component {
    MS_COMPONENT(HitOnlyProbe)
  public:
    int hits = 0;
    void Hit() { ++hits; }
};
// SetNeedleX stays unregistered here, so a clip that sends both events reaches this component with
// Hit alone.
MS_REGISTER(HitOnlyProbe) {
    r.MS_METHOD(Hit);
}

/// Records the IK pass and optionally sets a goal in it.
class IKProbe : public Component {
    MS_COMPONENT(IKProbe)
  public:
    // Holds one entry per call, so its length also tells how many frames ran the pass.
    std::vector<int> layers;
    std::function<void(int)> onIK;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        // Tests that only record calls leave the callback empty, and calling an empty
        // std::function would throw.
        if (onIK) onIK(layer);
    }
};

class AnimatorTest : public AnimTest {
  protected:
    void SetUp() override {
        // Body.x held at a constant per clip, so blends read exactly.
        AddClip("AtZero", R"({"length": 1, "loop": true,
                 "curves": [{"path": "Body", "property": "position.x", "keys": [[0, 0]]}]})");
        AddClip("AtTen", R"({"length": 1, "loop": true,
                 "curves": [{"path": "Body", "property": "position.x", "keys": [[0, 10]]}]})");
        // Body.x = 10 * t over half a second, then held.
        AddClip("Ramp", R"({"length": 0.5,
                 "curves": [{"path": "Body", "property": "position.x", "keys": [[0, 0], [0.5, 5]]}]})");
        // No transition leads to R, so tests enter it with Play. E needs no condition to leave: it
        // returns to A after one full pass of its clip.
        AddController("Basic", R"({
          "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Speed", "type": "float"},
                         {"name": "Level", "type": "int"}, {"name": "Hit", "type": "trigger"},
                         {"name": "Rate", "type": "float", "default": 1}],
          "defaultState": "A",
          "states": [
            {"name": "A", "clip": "AtZero", "transitions": [
              {"to": "B", "conditions": ["Walk"], "duration": 0},
              {"to": "C", "conditions": ["Speed > 0.5"], "duration": 0},
              {"to": "D", "conditions": ["Level == 2"], "duration": 0}]},
            {"name": "B", "clip": "AtTen", "transitions": [{"to": "A", "conditions": ["!Walk"], "duration": 0}]},
            {"name": "C", "clip": "AtTen", "transitions": [{"to": "A", "conditions": ["Speed < 0.5"], "duration": 0}]},
            {"name": "D", "clip": "AtTen", "transitions": [{"to": "A", "conditions": ["Level != 2"], "duration": 0}]},
            {"name": "E", "clip": "AtZero", "transitions": [{"to": "A", "exitTime": 1, "duration": 0}]},
            {"name": "R", "clip": "Ramp", "speedParameter": "Rate"}
          ],
          "anyState": [{"to": "E", "conditions": ["Hit"], "duration": 0}]
        })");
        // Names no default state, so play begins in A, the first one listed. Both transitions fade
        // over one second, or 16 frames.
        AddController("Fade", R"({
          "parameters": [{"name": "Walk", "type": "bool"}],
          "states": [
            {"name": "A", "clip": "AtZero", "transitions": [{"to": "B", "conditions": ["Walk"], "duration": 1}]},
            {"name": "B", "clip": "AtTen", "transitions": [{"to": "A", "conditions": ["!Walk"], "duration": 1}]},
            {"name": "R", "clip": "Ramp"}
          ]
        })");
        character = MakeCharacter();
    }
    // Without an argument this reads the fixture's own character. The position is local to the
    // parent, so where the character stands does not matter.
    float BodyX(SceneObject* c = nullptr) { return (c ? c : character)->Find("Body")->LocalPosition().x; }

    SceneObject* character = nullptr;
};

TEST_F(AnimatorTest, ParameterConditionsMoveBetweenStates) {
    struct Step {
        // Applied just before a single frame, after which the animator must be in the state given
        // beside it.
        std::function<void(Animator&)> set;
        const char* state;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
    };
    // The float comparisons are strict: 0.5 is not above 0.5, so A stays, and after 0.6 has led to
    // C, 0.5 is not below 0.5, so C stays as well. Only 0.4 leads back.
    const Case cases[] = {
        {"bool",
         {{[](Animator& a) { a.SetBool("Walk", true); }, "B"},
          {[](Animator& a) { a.SetBool("Walk", false); }, "A"}}},
        {"float greater / less",
         {{[](Animator& a) { a.SetFloat("Speed", 0.5f); }, "A"},
          {[](Animator& a) { a.SetFloat("Speed", 0.6f); }, "C"},
          {[](Animator& a) { a.SetFloat("Speed", 0.5f); }, "C"},
          {[](Animator& a) { a.SetFloat("Speed", 0.4f); }, "A"}}},
        {"int equals",
         {{[](Animator& a) { a.SetInteger("Level", 3); }, "A"},
          {[](Animator& a) { a.SetInteger("Level", 2); }, "D"},
          {[](Animator& a) { a.SetInteger("Level", 1); }, "A"}}},
        {"trigger from any state", {{[](Animator& a) { a.SetTrigger("Hit"); }, "E"}}},
        // The same by precomputed id.
        {"bool by id",
         {{[](Animator& a) { a.SetBool(Animator::StringToHash("Walk"), true); }, "B"},
          {[](Animator& a) { a.SetBool(Animator::StringToHash("Walk"), false); }, "A"}}},
        {"float by id", {{[](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 0.6f); }, "C"}}},
        {"int by id", {{[](Animator& a) { a.SetInteger(Animator::StringToHash("Level"), 2); }, "D"}}},
        {"trigger by id", {{[](Animator& a) { a.SetTrigger(Animator::StringToHash("Hit")); }, "E"}}},
    };
    for (const Case& c : cases) {
        // Every case gets its own character, so parameters left set by one case cannot steer the
        // next.
        SceneObject* o = MakeCharacter(c.label);
        Animator* a = AddAnimator(o, "Basic");
        rt.Step();
        ASSERT_TRUE(a->IsInState("A")) << c.label;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].set(*a);
            rt.Step();
            EXPECT_EQ(a->GetCurrentStateName(), c.steps[i].state) << c.label << " step " << i;
            // A and E both play the clip that holds x at 0, while B, C and D hold it at 10.
            const bool atZero = a->IsInState("A") || a->IsInState("E");
            EXPECT_EQ(BodyX(o), atZero ? 0.0f : 10.0f) << c.label << " step " << i << ": the pose follows";
        }
    }
}

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionAndCanBeReset) {
    Animator* a = AddAnimator(character, "Basic");
    a->SetTrigger("Hit");
    EXPECT_TRUE(a->GetBool("Hit")) << "a set trigger reads as true";
    rt.Step();
    EXPECT_TRUE(a->IsInState("E"));
    EXPECT_FALSE(a->GetBool("Hit")) << "consumed";
    // E was entered at time 0 in the step above, so 16 frames bring it exactly to 1.0, its exit
    // time.
    rt.RunFrames(16); // E leaves at its exit time
    EXPECT_TRUE(a->IsInState("A")) << "and is not fired again";
    a->SetTrigger("Hit");
    // No frame runs between setting and resetting, so no transition gets to see the trigger.
    a->ResetTrigger("Hit");
    rt.Step();
    EXPECT_TRUE(a->IsInState("A"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnStateUnlessAllowed) {
    for (bool toSelf : {false, true}) {
        const std::string name = toSelf ? "AnySelf" : "AnyNoSelf";
        AddController(name, std::string(R"({"parameters": [{"name": "Fall", "type": "bool"}],
          "states": [{"name": "Idle", "clip": "AtZero"}, {"name": "Fall", "clip": "AtTen"}],
          "anyState": [{"to": "Fall", "conditions": ["Fall"], "duration": 0, "canTransitionToSelf": )") +
                                (toSelf ? "true" : "false") + "}]}");
        Animator* a = AddAnimator(MakeCharacter(name), name);
        // Unlike a trigger, a bool is not used up, so the any-state condition holds in all four
        // frames. The first one enters Fall at time 0 and the other three advance it, unless each
        // of them restarts the state.
        a->SetBool("Fall", true);
        rt.RunFrames(4);
        EXPECT_TRUE(a->IsInState("Fall"));
        if (toSelf)
            EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0) << "restarted every frame";
        else
            EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 3 * kFrame) << "entered once, then plays on";
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndRecursEachLoopBelowOne) {
    // Exit times count clip lengths, so 1 on the half-second Ramp means 0.5 s, or eight frames.
    // Loop needs both its exit point and Go; as Go is set after 0.5 has passed, the next chance
    // comes at 1.5.
    AddController("Exit", R"({"parameters": [{"name": "Go", "type": "bool"}],
      "states": [
        {"name": "Once", "clip": "Ramp", "transitions": [{"to": "After", "exitTime": 1, "duration": 0}]},
        {"name": "After", "clip": "AtTen"},
        {"name": "Loop", "clip": "AtZero", "transitions": [{"to": "After", "exitTime": 0.5, "conditions": ["Go"], "duration": 0}]}
      ]})");
    Animator* a = AddAnimator(character, "Exit");
    rt.RunFrames(7); // 0.4375 of a 0.5 s clip
    EXPECT_TRUE(a->IsInState("Once"));
    rt.Step();
    EXPECT_TRUE(a->IsInState("After")) << "left when the clip ended";

    a->Play("Loop");
    rt.RunFrames(11); // normalized 0.6875: this loop's exit point has passed
    a->SetBool("Go", true);
    rt.RunFrames(12); // 1.4375
    EXPECT_TRUE(a->IsInState("Loop")) << "waits for the next loop's exit point";
    rt.Step(); // 1.5
    EXPECT_TRUE(a->IsInState("After"));
}

TEST_F(AnimatorTest, CrossFadeBlendsThePosesOverItsDuration) {
    Animator* a = AddAnimator(character, "Fade");
    rt.Step();
    a->SetBool("Walk", true);
    rt.Step();
    EXPECT_TRUE(a->IsInState("B")) << "the destination is the current state at once";
    EXPECT_TRUE(a->IsInTransition());
    // The frame that starts the fade still gives the destination a weight of 0, so the pose has
    // not moved yet.
    EXPECT_FLOAT_EQ(BodyX(), 0);
    rt.RunFrames(8); // half of the 1 s fade
    EXPECT_FLOAT_EQ(BodyX(), 5);
    rt.RunFrames(8);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_FLOAT_EQ(BodyX(), 10);

    // CrossFade from code, interrupted halfway: the new fade starts from the pose on screen.
    a->CrossFade("R", 1);
    rt.RunFrames(4); // Ramp at 0.25 s: 2.5; a quarter of the way from 10
    // This comes to 8.125: the fade begins at the 10 held by B and has covered a quarter of the
    // way to Ramp's 2.5.
    EXPECT_FLOAT_EQ(BodyX(), 10 + (2.5f - 10) * 0.25f);
    a->CrossFade("A", 1);
    const float onScreen = BodyX();
    rt.RunFrames(8);
    // Eight frames are half of the new fade, which heads for 0, so 8.125 becomes 4.0625.
    EXPECT_FLOAT_EQ(BodyX(), onScreen * 0.5f);
    a->CrossFade("A", 1);
    EXPECT_TRUE(a->IsInTransition()) << "a cross-fade to the current state is ignored";
    a->Play("B");
    EXPECT_FALSE(a->IsInTransition()) << "Play cuts";
    // Play changes the state at once, but the pose is checked only after the next frame has
    // written it.
    rt.Step();
    EXPECT_FLOAT_EQ(BodyX(), 10);
}

TEST_F(AnimatorTest, CurvesDriveChildrenRelativeToTheirRestPose) {
    SceneObject* body = character->Find("Body");
    SceneObject* arm = character->Find("ArmL");
    arm->SetParent(body, false); // one level deeper than the clip's bare "ArmL"
    // Missing matches no child, and its curve must not keep the other three from being applied.
    AddClip("Bob", R"({"length": 1, "relative": true, "curves": [
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 1]]},
        {"path": "ArmL", "property": "rotation.x", "keys": [[0, 0], [1, 80]]},
        {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]},
        {"path": "Missing", "property": "position.x", "keys": [[0, 1]]}]})");
    AddController("Bob", R"({"states": [{"name": "Bob", "clip": "Bob"}]})");
    // Set before the animator is added, so a scale of 2 belongs to the rest pose that the relative
    // curves build on.
    body->SetLocalScale({2, 2, 2});
    Animator* a = AddAnimator(character, "Bob");
    // Eight frames reach the middle of every curve: 0.5 for y, 40 degrees and a factor of 2.
    // Relative positions are added to the rest value, while relative scales multiply it.
    rt.RunFrames(8);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 1.5f) << "rest 1 + 0.5";
    EXPECT_FLOAT_EQ(body->LocalScale().x, 4.0f) << "rest 2 x 2";
    EXPECT_TRUE(ApproxEqual(arm->LocalRotation(), Quat::Euler(40, 0, 0)));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f);
}

// Riding then walking again: the second controller must not take the first one's lifted body and
// turned arm as its rest pose, or they stay for good (and pile up over more swaps).
TEST_F(AnimatorTest, SwappingControllersStartsTheNewOneFromTheRestPose) {
    SceneObject* body = character->Find("Body");
    SceneObject* arm = character->Find("ArmL");
    AddClip("Lift", R"({"length": 1, "loop": true, "relative": true, "curves": [
        {"path": "Body", "property": "position.y", "keys": [[0, 0.5], [1, 0.5]]},
        {"path": "ArmL", "property": "rotation.z", "keys": [[0, 60], [1, 60]]}]})");
    // Animates neither Body's y nor the arm, so this clip cannot hide a lift or a turn left over
    // from Ride.
    AddClip("Sway", R"({"length": 1, "loop": true, "relative": true, "curves": [
        {"path": "Body", "property": "position.x", "keys": [[0, 0], [1, 0]]}]})");
    AddController("Ride", R"({"states": [{"name": "Ride", "clip": "Lift"}]})");
    AddController("Walk", R"({"states": [{"name": "Walk", "clip": "Sway"}]})");
    Animator* a = AddAnimator(character, "Walk");
    // One round would not show a build-up: if the lifted body were taken as rest, the second Ride
    // would stand at 2.0 instead of 1.5.
    for (int swap = 0; swap < 3; ++swap) {
        SCOPED_TRACE("swap " + std::to_string(swap));
        a->SetController("Ride");
        rt.RunFrames(2);
        EXPECT_FLOAT_EQ(body->LocalPosition().y, 1.5f);
        a->SetController("Walk");
        // Checked before any frame runs, so the controller change itself has to restore the pose.
        EXPECT_FLOAT_EQ(body->LocalPosition().y, 1.0f) << "back at rest at once";
        EXPECT_TRUE(ApproxEqual(arm->LocalRotation(), Quat::Identity()));
        rt.RunFrames(2);
        EXPECT_FLOAT_EQ(body->LocalPosition().y, 1.0f) << "and the walk keeps it there";
    }
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndRestartsOnReenableUnlessKeepingState) {
    for (bool keep : {false, true}) {
        SceneObject* c = MakeCharacter(keep ? "Keep" : "Reset");
        Animator* a = AddAnimator(c, "Fade");
        a->keepStateOnDisable = keep;
        a->Play("R");
        // Four frames are 0.25 s, half of Ramp, where x is 10 * 0.25 = 2.5.
        rt.RunFrames(4);
        EXPECT_FLOAT_EQ(BodyX(c), 2.5f);
        a->SetEnabled(false);
        rt.RunFrames(4);
        EXPECT_FLOAT_EQ(BodyX(c), 2.5f) << "frozen";
        EXPECT_TRUE(a->IsInState("R"));
        EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f);
        a->SetEnabled(true);
        rt.Step();
        // With the state kept, the fifth played frame reaches 0.3125 s and so 3.125; the four
        // frames spent disabled do not count.
        if (keep)
            EXPECT_FLOAT_EQ(BodyX(c), 3.125f) << "carries on from where it stopped";
        else
            EXPECT_TRUE(a->IsInState("A")) << "back in the default state";
    }
}

TEST_F(AnimatorTest, GameTimeAnimatorStopsWithTheTimeScaleAndUnscaledOneDoesNot) {
    SceneObject* scaled = MakeCharacter("Scaled");
    SceneObject* unscaled = MakeCharacter("Unscaled");
    Animator* a = AddAnimator(scaled, "Fade");
    Animator* b = AddAnimator(unscaled, "Fade");
    b->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->Play("R");
    b->Play("R");
    rt.Step();
    Time::SetTimeScale(0);
    rt.RunFrames(3);
    // Only the frame before the stop counts: 0.0625 s gives 0.625, which is 0.125 of the
    // half-second clip. The unscaled animator has played all four frames and stands at 2.5.
    EXPECT_FLOAT_EQ(BodyX(scaled), 0.625f);
    EXPECT_FLOAT_EQ(BodyX(unscaled), 2.5f);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.125f);
    Time::SetTimeScale(0.5f);
    rt.Step();
    // Half speed turns the frame into 0.03125 s, worth another 0.3125 on the ramp.
    EXPECT_FLOAT_EQ(BodyX(scaled), 0.625f + 0.3125f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    Animator* a = AddAnimator(character, "Basic");
    a->Play("R");
    // R names Rate as its speed parameter, so this value is multiplied with the animator's own
    // speed. At 0 the pose holds where it is.
    a->SetFloat("Rate", 2);
    a->speed = 0.5f;
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f) << "0.25 s x 0.5 x 2";
    a->SetFloat("Rate", 0);
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
}

TEST_F(AnimatorTest, PropertyAndActivationCurves) {
    Make("Spark", character);
    // Activation switches only on its keys: Spark is still on at 0.25 and goes off at exactly 0.5.
    // Glow rises by 2 per second and reads 0.5 after four frames.
    AddClip("Flash", R"({"length": 1, "curves": [
        {"path": "Spark", "property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"property": "float:Glow", "keys": [[0, 0], [1, 2]]}]})");
    AddController(
        "Flash",
        R"({"parameters": [{"name": "Glow", "type": "float"}], "states": [{"name": "F", "clip": "Flash"}]})");
    Animator* a = AddAnimator(character, "Flash");
    rt.RunFrames(4);
    EXPECT_TRUE(character->Find("Spark")->ActiveSelf());
    EXPECT_FLOAT_EQ(a->GetProperty("Glow"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Glow"), 0.5f) << "a curve named like a float parameter drives it";
    rt.RunFrames(4);
    EXPECT_FALSE(character->Find("Spark")->ActiveSelf());
}

class AnimatorEventTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // The event times fall on whole frames, namely 4, 8, 12 and 14 of each pass, so a test can
        // stop exactly on an event or one frame short of it.
        AddClip("Beats", R"({"length": 1, "loop": true, "events": [
            {"time": 0.25, "function": "Hit"}, {"time": 0.5, "function": "SetNeedleX", "int": 4},
            {"time": 0.75, "function": "Say", "string": "hey"}, {"time": 0.875, "function": "Weigh", "float": 2.5}]})");
        AddController("Beats", R"({"states": [{"name": "Beats", "clip": "Beats"}]})");
        // The probe sits on the object that will carry the animator, since events are not passed
        // on to children.
        probe = character->AddComponent<EventProbe>();
    }
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorEventTest, EventsFireOnceWhenCrossedWithTheirArguments) {
    AddAnimator(character, "Beats");
    rt.RunFrames(3);
    EXPECT_THAT(probe->calls, IsEmpty());
    rt.Step(); // 0.25
    EXPECT_THAT(probe->calls, ElementsAre("Hit"));
    rt.RunFrames(12); // 1.0
    EXPECT_THAT(probe->calls, ElementsAre("Hit", "SetNeedleX:4", "Say:hey", "Weigh:2.5"));
    // A second full pass from 1.0 to 2.0 adds the same four calls again.
    rt.RunFrames(16);
    EXPECT_EQ(probe->calls.size(), 8u) << "once per loop";
}

TEST_F(AnimatorEventTest, OneFrameCrossingSeveralEventsAndTheLoopWrapFiresEachInOrder) {
    Animator* a = AddAnimator(character, "Beats");
    // Eight times a sixteenth is 0.5 per frame. The first step ends right on the event at 0.5 and
    // includes it, so the second one must not report it again.
    a->speed = 8; // half a clip per frame
    rt.Step();
    EXPECT_THAT(probe->calls, ElementsAre("Hit", "SetNeedleX:4"));
    probe->calls.clear();
    rt.Step();
    EXPECT_THAT(probe->calls, ElementsAre("Say:hey", "Weigh:2.5"));
    probe->calls.clear();
    rt.Step(); // across the wrap
    EXPECT_THAT(probe->calls, ElementsAre("Hit", "SetNeedleX:4"));
}

TEST_F(AnimatorEventTest, EventsReachEveryComponentWithTheMethodOnTheAnimatorsObjectOnly) {
    auto* other = character->AddComponent<HitOnlyProbe>();
    // Has the right methods but sits on a child, so it must stay empty.
    auto* childProbe = character->Find("Body")->AddComponent<EventProbe>();
    other->SetEnabled(false); // events reach disabled components too, as messages do
    AddAnimator(character, "Beats");
    // Eight frames end exactly at 0.5, far enough for Hit and SetNeedleX but not for Say.
    rt.RunFrames(8);
    EXPECT_THAT(probe->calls, ElementsAre("Hit", "SetNeedleX:4"));
    EXPECT_EQ(other->hits, 1);
    EXPECT_THAT(childProbe->calls, IsEmpty());
}

TEST_F(AnimatorEventTest, EventWithoutReceiverWarnsOncePerName) {
    SceneObject* lonely = MakeCharacter("Lonely");
    AddAnimator(lonely, "Beats");
    LogCapture log;
    // 40 frames are 2.5 s: Hit is crossed three times and Say twice, yet each name may warn only
    // once.
    rt.RunFrames(40);
    EXPECT_EQ(log.Count("event 'Hit' has no receiver"), 1);
    EXPECT_EQ(log.Count("event 'Say' has no receiver"), 1);
}

TEST_F(AnimatorEventTest, ReceiverThatRejectsTheArgumentLogsAnErrorAndPlayGoesOn) {
    AddClip(
        "BadArg",
        R"({"length": 1, "loop": true, "events": [{"time": 0.25, "function": "SetNeedleX", "string": "four"}]})");
    AddController("BadArg", R"({"states": [{"name": "S", "clip": "BadArg"}]})");
    Animator* a = AddAnimator(character, "BadArg");
    ExpectErrorLine("animation event 'SetNeedleX'");
    rt.RunFrames(8);
    EXPECT_THAT(probe->calls, IsEmpty()) << "a string does not fit an int argument";
    // Eight frames go past the event at 0.25, so reaching 0.5 shows that the failed call did not
    // stop play.
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndAreIgnored) {
    Animator* a = AddAnimator(character, "Basic");
    LogCapture log;
    // Repeats each bad call so that the counts of 1 below prove that later warnings are held back.
    // Every problem has its own count, so one does not silence another.
    for (int i = 0; i < 3; ++i) {
        a->SetBool("Nope", true);
        a->SetFloat("Walk", 1); // Walk is a bool
        a->Play("Nowhere");
    }
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_FALSE(a->GetBool("Walk"));
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_EQ(log.Count("parameter 'Nope' does not exist"), 1);
    EXPECT_EQ(log.Count("parameter 'Walk' is a bool, not a float"), 1);
    EXPECT_EQ(log.Count("no state 'Nowhere'"), 1);
    // Wrong names are worth a warning only; a single captured line at error level would break
    // this.
    for (const LogLine& l : log.Lines())
        EXPECT_EQ(l.level, LogLevel::Warning) << l.text;
}

TEST_F(AnimatorTest, ParameterIdsNameTheSameValuesAsTheNames) {
    // FNV-1a, 32 bits: fixed values, so ids can be stored or computed once at start-up.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    // The value lies above the largest int, so the id is negative. Code that stores ids must not
    // treat negative ones as invalid.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("walk"));
    Animator* a = AddAnimator(character, "Basic");
    const int walk = Animator::StringToHash("Walk"), speed = Animator::StringToHash("Speed"),
              level = Animator::StringToHash("Level"), hit = Animator::StringToHash("Hit"),
              rate = Animator::StringToHash("Rate");
    EXPECT_TRUE(a->HasParameter(walk));
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Nope")));
    EXPECT_EQ(a->GetFloat(rate), 1.0f) << "defaults read by id";
    // Values are written by name and read by id, or the other way round, which shows that both
    // reach the same storage.
    a->SetBool("Walk", true);
    a->SetFloat(speed, 0.25f);
    a->SetInteger(level, 7);
    a->SetTrigger(hit);
    EXPECT_TRUE(a->GetBool(walk));
    EXPECT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Level"), 7);
    EXPECT_EQ(a->GetInteger(level), 7);
    EXPECT_TRUE(a->GetBool(hit)) << "a set trigger reads as true by id too";
    a->ResetTrigger(hit);
    EXPECT_FALSE(a->GetBool("Hit"));
}

TEST_F(AnimatorTest, UnknownOrMistypedIdsWarnOnceAndAreIgnored) {
    Animator* a = AddAnimator(character, "Basic");
    const int nope = Animator::StringToHash("Nope");
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        a->SetBool(nope, true);
        a->SetFloat(Animator::StringToHash("Walk"), 1); // Walk is a bool
    }
    EXPECT_FALSE(a->GetBool(nope));
    EXPECT_FALSE(a->GetBool("Walk"));
    // A hash cannot be turned back into a name, so an unknown id is reported as a number. The id
    // of Walk matches a parameter, so that warning can give the name.
    EXPECT_EQ(log.Count("no parameter with id " + std::to_string(nope)), 1);
    EXPECT_EQ(log.Count("parameter 'Walk' is a bool, not a float"), 1);
    for (const LogLine& l : log.Lines())
        EXPECT_EQ(l.level, LogLevel::Warning) << l.text;
}

TEST_F(AnimatorTest, MissingControllerLogsOnceAndTheAnimatorStaysInert) {
    ExpectErrorLine("cannot read the animator controller 'NoSuchController'");
    Animator* a = AddAnimator(character, "NoSuchController");
    // Without a controller there is no parameter to set; the call and the frames after it must
    // leave the character as it was.
    a->SetBool("Walk", true);
    rt.RunFrames(3);
    EXPECT_EQ(a->GetCurrentStateName(), "");
    EXPECT_EQ(a->GetController(), nullptr);
    EXPECT_FLOAT_EQ(BodyX(), 0);
}

TEST_F(AnimatorTest, IKPassRunsOnlyForLayersThatAskAndGoalsAreApplied) {
    // Only the second layer, index 1, asks for the pass, and its single state has no clip, so the
    // pass does not depend on an animation playing there.
    AddController("TwoLayers", R"({"layers": [
        {"name": "Base", "states": [{"name": "A", "clip": "AtZero"}]},
        {"name": "Arms", "ikPass": true, "states": [{"name": "Hold"}]}]})");
    SceneObject* plain = MakeCharacter("Plain");
    auto* plainProbe = plain->AddComponent<IKProbe>();
    AddAnimator(plain, "Basic");

    auto* probe = character->AddComponent<IKProbe>();
    Animator* a = AddAnimator(character, "TwoLayers");
    SceneObject* arm = character->Find("ArmL");
    // One unit along x from the arm's own position, so an arm that points down its local -y has to
    // turn to +x to reach it.
    const Vec3 target = arm->Position() + Vec3{1, 0, 0};
    // Captures the animator pointer and the target by reference, so the callback may run only
    // while this test's locals exist.
    probe->onIK = [&](int) {
        a->SetIKPosition(AvatarIKGoal::LeftHand, target);
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    };
    rt.RunFrames(2);
    // Two frames give one call each, both for layer 1; the base layer adds none.
    EXPECT_THAT(probe->layers, ElementsAre(1, 1));
    EXPECT_THAT(plainProbe->layers, IsEmpty());
    EXPECT_TRUE(ApproxEqual(a->GetIKPosition(AvatarIKGoal::LeftHand), target));
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_TRUE(ApproxEqual(arm->Rotation() * Vec3{0, -1, 0}, {1, 0, 0})) << "the arm points at its goal";

    // Set outside the callback this time, and still applied by the next step. The point lies five
    // units along -z from the head, so its forward axis must end up there.
    a->SetLookAtPosition(character->Find("Head")->Position() + Vec3{0, 0, -5});
    a->SetLookAtWeight(1);
    rt.Step();
    EXPECT_TRUE(ApproxEqual(character->Find("Head")->Forward(), {0, 0, -1}));
    EXPECT_FLOAT_EQ(a->GetLookAtWeight(), 1);
}

TEST_F(AnimatorTest, UpperLayerOverridesByWeight) {
    AddClip("ArmUp",
            R"({"length": 1, "curves": [{"path": "ArmL", "property": "position.y", "keys": [[0, 3]]}]})");
    AddClip("BothAt1",
            R"({"length": 1, "curves": [{"path": "ArmL", "property": "position.y", "keys": [[0, 1]]},
                                                   {"path": "Body", "property": "position.x", "keys": [[0, 7]]}]})");
    AddController("Layers", R"({"layers": [
        {"states": [{"name": "Base", "clip": "BothAt1"}]},
        {"name": "Arm", "weight": 0.5, "states": [{"name": "Up", "clip": "ArmUp"}]}]})");
    Animator* a = AddAnimator(character, "Layers");
    rt.Step();
    // The base layer puts the arm at 1 and the upper one at 3, so a weight of 0.5 gives 1 + (3 -
    // 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(character->Find("ArmL")->LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(BodyX(), 7) << "channels the upper layer does not animate keep the base pose";
    a->SetLayerWeight(1, 1);
    rt.Step();
    EXPECT_FLOAT_EQ(character->Find("ArmL")->LocalPosition().y, 3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, StatesResetWhatOtherStatesAnimatedToTheRestPose) {
    AddClip("ArmOnly",
            R"({"length": 1, "curves": [{"path": "ArmL", "property": "position.z", "keys": [[0, 4]]}]})");
    // The first two states animate different channels, which exposes values left behind on a
    // switch. Keep turns the reset off for itself.
    AddController("Defaults",
                  R"({"states": [{"name": "Arm", "clip": "ArmOnly"}, {"name": "Body", "clip": "AtTen"},
                                             {"name": "Keep", "clip": "AtZero", "writeDefaults": false}]})");
    Animator* a = AddAnimator(character, "Defaults");
    rt.Step();
    EXPECT_FLOAT_EQ(character->Find("ArmL")->LocalPosition().z, 4);
    a->Play("Body");
    rt.Step();
    EXPECT_FLOAT_EQ(character->Find("ArmL")->LocalPosition().z, 0) << "back to rest";
    // Puts the arm back at 4, because the reset just checked would leave Keep nothing to preserve.
    a->Play("Arm");
    rt.Step();
    a->Play("Keep");
    rt.Step();
    EXPECT_FLOAT_EQ(character->Find("ArmL")->LocalPosition().z, 4) << "left alone";
}

TEST_F(AnimatorTest, InstantiatedCopyPlaysOnItsOwnChildren) {
    Animator* a = AddAnimator(character, "Fade");
    a->Play("R");
    rt.RunFrames(4);
    // Copied in the middle of R: the controller name carries over, but the current state does not.
    SceneObject* copy = Instantiate(*character);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller, "Fade");
    rt.RunFrames(2);
    EXPECT_TRUE(b->IsInState("A")) << "the copy starts from its default state";
    // Six frames of Ramp in total, 0.375 s, give 3.75.
    EXPECT_FLOAT_EQ(BodyX(), 3.75f) << "the original is unaffected";
    b->Play("R");
    rt.RunFrames(2);
    // The copy has played two frames of R, or 0.125 s, and moves its own Body rather than the
    // original's.
    EXPECT_FLOAT_EQ(BodyX(copy), 1.25f);
}

} // namespace
} // namespace engine::test
