// The shipped clips and controllers in assets/anim: they load without an error line and the
// game's controllers behave as the game drives them.

#include "AnimFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Registry.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;

namespace engine::test {
namespace {

/// The level-complete screen's receiver of the needle's zone.
class NeedleReader : public Component {
    // Clip events reach a component by method name, so the receiver has to be a component known to
    // the registry.
    MS_COMPONENT(NeedleReader)
  public:
    // Holds the zones in arrival order with repeats kept, so its size also counts the events that
    // fired.
    std::vector<int> zones;
    void SetNeedleX(int x) { zones.push_back(x); }
};
MS_REGISTER(NeedleReader) {
    r.MS_METHOD(SetNeedleX);
}

class AnimAssetsTest : public AnimTest {};

// The two name lists are a minimum: an added asset does not break the superset checks, yet the
// loops below still examine it.
TEST_F(AnimAssetsTest, EveryClipAndControllerLoadsWithoutAnErrorLine) {
    AnimationLibrary& lib = sys.Library();
    const std::vector<std::string> clips = lib.ClipFileNames();
    const std::vector<std::string> controllers = lib.ControllerFileNames();
    EXPECT_THAT(clips, IsSupersetOf({"Idle", "Walk", "Run", "Dance", "Cheer", "Sit", "Fall", "Climb", "Hug",
                                     "Kiss", "Cry", "NeedleSwing", "Pulse"}));
    EXPECT_THAT(controllers, IsSupersetOf({"Player", "Baby", "Partner", "Needle"}));
    for (const std::string& name : clips) {
        auto clip = lib.Clip(name);
        // An ASSERT, because the next lines dereference the pointer and a null would crash the run
        // instead of naming the asset.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0) << name;
        EXPECT_FALSE(clip->curves.empty()) << name;
    }
    for (const std::string& name : controllers) {
        auto c = lib.Controller(name);
        ASSERT_NE(c, nullptr) << name;
        ASSERT_FALSE(c->layers.empty()) << name;
        // The two booleans must agree: a state without a clip name has no clip, and a state with a
        // name must have it resolved. Only the first layer is examined.
        for (const AnimatorStateDef& st : c->layers[0].states)
            EXPECT_EQ(st.clip == nullptr, st.clipName.empty())
                << name << "." << st.name << " names a clip it has";
    }
    // Errors would have failed this test through the error-line check.
}

// The test runs in steps of 1/16 s, so the 2 s swing takes 32 frames. The run stops at 31 to see
// one loop's events before the wrap adds the first event of the next.
TEST_F(AnimAssetsTest, NeedleSwingsAcrossSevenZonesAndStops) {
    SceneObject* needle = Make("Needle");
    auto* reader = needle->AddComponent<NeedleReader>();
    Animator* a = AddAnimator(needle, "Needle");
    rt.RunFrames(31); // all but the last frame of one swing, left to right and back
    // The sweep to the right gives 2 3 4 5 4 3 2, seven zones. The way back adds only six, because
    // the end zone where the needle turns is reported once: 7 + 6 = 13.
    const int oneLoop[] = {2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3, 2};
    EXPECT_THAT(reader->zones, ElementsAreArray(oneLoop));
    rt.Step();
    ASSERT_EQ(reader->zones.size(), 14u) << "the loop starts again in the first zone";
    EXPECT_EQ(reader->zones.back(), 2);

    // Moves the needle three frames into its second swing, so that Stop is tested away from the
    // start pose.
    rt.RunFrames(3);
    a->SetBool("Stop", true);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Stopped"));
    // Pose and event count are taken after the step that enters Stopped, since that step may still
    // move the needle or fire an event.
    const Quat held = needle->LocalRotation();
    const size_t zones = reader->zones.size();
    rt.RunSeconds(1.0);
    EXPECT_TRUE(ApproxEqual(needle->LocalRotation(), held)) << "Stop holds the needle where it is";
    EXPECT_EQ(reader->zones.size(), zones);
}

TEST_F(AnimAssetsTest, DisablingTheNeedleAnimatorFreezesTheNeedle) {
    SceneObject* needle = Make("Needle");
    needle->AddComponent<NeedleReader>();
    Animator* a = AddAnimator(needle, "Needle");
    // Half a second is 8 frames, the middle of the 1 s sweep, where the angle passes through zero.
    rt.RunSeconds(0.5);
    EXPECT_NEAR(needle->LocalEulerAngles().z, 0, 1e-3f) << "upright halfway through the first sweep";
    a->SetEnabled(false);
    // Unlike the Stop test, no frame runs between disabling and reading the pose, so the freeze
    // has to hold from the very next frame.
    const Quat held = needle->LocalRotation();
    rt.RunSeconds(0.75);
    EXPECT_TRUE(ApproxEqual(needle->LocalRotation(), held));
}

// The steps build on each other: parameters stay set until cleared, so each check depends on the
// values left by the lines before it.
TEST_F(AnimAssetsTest, PlayerControllerFollowsTheGamesParameters) {
    SceneObject* player = MakeCharacter("Player");
    Animator* a = AddAnimator(player, "Player");
    rt.Step();
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetBool("Walk", true);
    // Eight frames are half a second, which leaves time to enter the state and for the pose to
    // move away from rest.
    rt.RunFrames(8);
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_FALSE(ApproxEqual(player->Find("ArmL")->LocalRotation(), Quat::Identity())) << "the arms swing";

    a->SetBool("Run", true);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Run"));
    // Walk and Run are still true here, which is what makes this a test of priority.
    a->SetBool("Idle", true);
    rt.RunFrames(8);
    EXPECT_TRUE(a->IsInState("Idle")) << "Idle wins over Walk and Run";
    a->SetBool("Idle", false);
    a->SetBool("Run", false);
    a->SetBool("Walk", false);
    // With the three booleans cleared, only the analogue value can lead to Run.
    a->SetFloat("InputMagnitude", 0.8f);
    rt.RunFrames(8);
    EXPECT_TRUE(a->IsInState("Run")) << "the analogue input runs too";
    // Back to zero, or leaving Dance below would lead to Run again instead of staying in Idle.
    a->SetFloat("InputMagnitude", 0);

    a->SetBool("Dance", true);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Dance")) << "from any state";
    // Dance is still true, so this also shows that the transition from any state does not throw
    // the controller out of Dance.
    rt.RunFrames(8);
    EXPECT_TRUE(a->IsInState("Dance"));
    a->SetBool("Dance", false);
    rt.RunFrames(8);
    EXPECT_TRUE(a->IsInState("Idle"));

    // Each action begins and ends in Idle, so one that failed to return would also upset the next.
    // The parameter and its state share one name.
    for (const char* action : {"Fall", "Climb", "Sit", "Cheer", "Hug", "Kiss", "Cry"}) {
        a->SetBool(action, true);
        rt.RunFrames(2);
        EXPECT_TRUE(a->IsInState(action)) << action;
        a->SetBool(action, false);
        rt.RunFrames(8);
        EXPECT_TRUE(a->IsInState("Idle")) << "after " << action;
    }
}

TEST_F(AnimAssetsTest, IdleReturnsTheLimbsToTheirRestPose) {
    SceneObject* player = MakeCharacter("Player");
    Animator* a = AddAnimator(player, "Player");
    a->SetBool("Walk", true);
    // 20 frames are 1.25 s, long enough for the walk to have swung the legs before they are asked
    // to return.
    rt.RunFrames(20);
    a->SetBool("Walk", false);
    rt.RunFrames(20);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_LT(Angle(player->Find("LegL")->LocalRotation(), Quat::Identity()), 1e-2f)
        << "Idle does not animate the legs, so they go back to rest";
    const float bodyY = player->Find("Body")->LocalPosition().y;
    // The tolerance is the 0.03 bob plus 0.001 for rounding.
    EXPECT_NEAR(bodyY, 1.0f, 0.031f) << "the idle bob stays within 3 cm of the rest height";
}

TEST_F(AnimAssetsTest, BabyAndPartnerAnswerTheirParameters) {
    struct Case {
        const char* controller;
        const char* parameter;
    };
    // Each case gets a character and Animator of its own, so a parameter set for one case cannot
    // carry over to the next.
    for (const Case& c :
         {Case{"Baby", "Cry"}, Case{"Baby", "Walk"}, Case{"Partner", "Hug"}, Case{"Partner", "Kiss"}}) {
        Animator* a = AddAnimator(MakeCharacter(c.controller), c.controller);
        a->SetBool(c.parameter, true);
        rt.RunFrames(2);
        EXPECT_TRUE(a->IsInState(c.parameter)) << c.controller << " " << c.parameter;
    }
}

TEST_F(AnimAssetsTest, PulseScalesAButtonAroundItsOwnSize) {
    SceneObject* button = Make("Button");
    // Inactive while it is set up, so that the clip list and the scale are in place when
    // activation starts the player.
    button->SetActive(false);
    button->SetLocalScale({2, 2, 2});
    auto* player = button->AddComponent<ClipPlayer>();
    player->clips = {"Pulse"};
    button->SetActive(true); // plays automatically
    // Both start outside the possible range, so the first frame replaces them.
    float lo = 10, hi = 0;
    // 13 frames are 0.8125 s, just past the end of the clip, so the last check also shows that it
    // loops.
    for (int i = 0; i < 13; ++i) { // one 0.8 s pulse
        rt.Step();
        lo = std::min(lo, button->LocalScale().x);
        hi = std::max(hi, button->LocalScale().x);
    }
    EXPECT_GE(lo, 2.0f - 1e-4f);
    // The clip enlarges by a tenth, from 2 to 2.2. Frames need not land exactly on the peak, hence
    // the slightly lower bound.
    EXPECT_GT(hi, 2.19f);
    EXPECT_LE(hi, 2.2f + 1e-4f);
    EXPECT_TRUE(player->IsPlaying());
}

} // namespace
} // namespace engine::test
