/*
 * Plays small clips through a ClipPlayer and checks the pose, the fired events and the playing
 * state after a known number of frames. The fixture prepares an inactive object holding two clips,
 * one that ends and one that loops, and each test sets its options before activating it.
 * Activation starts the first clip of the list unless automatic play is off. Frames last 1/16 s,
 * so four of them advance a clip by 0.25 s.
 */
#include "AnimFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class Burst : public Component {
    MS_COMPONENT(Burst)
  public:
    // Never reset, so the count runs on across restarts of the clip.
    int bursts = 0;
    void Emit() { ++bursts; }
};
MS_REGISTER(Burst) {
    r.MS_METHOD(Emit);
}

class ClipPlayerTest : public AnimTest {
  protected:
    void SetUp() override {
        // Grows from 1 to 2 over half a second and fires Emit halfway.
        AddClip("Grow", R"({"length": 0.5, "curves": [{"property": "scale.x", "keys": [[0, 1], [0.5, 2]]}],
                 "events": [{"time": 0.25, "function": "Emit"}]})");
        AddClip(
            "Spin",
            R"({"length": 1, "loop": true, "curves": [{"property": "rotation.y", "keys": [[0, 0], [1, 90]]}]})");
        prop = Make("Prop");
        // Must come before the player is added, otherwise it could start before its clips are set.
        prop->SetActive(false);
        burst = prop->AddComponent<Burst>();
        player = prop->AddComponent<ClipPlayer>();
        player->clips = {"Grow", "Spin"};
    }
    float ScaleX() const { return prop->LocalScale().x; }

    SceneObject* prop = nullptr;
    Burst* burst = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaysItsDefaultClipEachTimeItIsActivated) {
    prop->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Grow"));
    EXPECT_FLOAT_EQ(ScaleX(), 1) << "the first pose shows at once";
    // 0.25 s is half of Grow: the scale is 1.5, and the event at that very time has fired once.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    EXPECT_EQ(burst->bursts, 1);
    // Now at 0.75 s, past the clip's 0.5 s.
    rt.RunFrames(8);
    EXPECT_FALSE(player->IsPlaying()) << "a clip that does not loop ends";
    EXPECT_FLOAT_EQ(ScaleX(), 2) << "holding its last pose";
    EXPECT_EQ(burst->bursts, 1);

    prop->SetActive(false);
    prop->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1) << "restarted";
    rt.RunFrames(4);
    EXPECT_EQ(burst->bursts, 2);
}

TEST_F(ClipPlayerTest, PlayByNameStopAndNoAutomaticStart) {
    player->playAutomatically = false;
    prop->SetActive(true);
    EXPECT_FALSE(player->IsPlaying());
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(ScaleX(), 1);

    EXPECT_TRUE(player->Play("Spin"));
    // A quarter of the 90 degree turn, 22.5.
    rt.RunFrames(4);
    EXPECT_TRUE(ApproxEqual(prop->LocalRotation(), Quat::Euler(0, 22.5f, 0)));
    EXPECT_FLOAT_EQ(ScaleX(), 1) << "only the channels of the playing clip are written";
    // 1.25 s in total, beyond the 1 s length, so a clip that did not loop would have ended.
    rt.RunFrames(16);
    EXPECT_TRUE(player->IsPlaying("Spin")) << "a looping clip plays on";
    player->Stop();
    const Quat stopped = prop->LocalRotation();
    rt.RunFrames(4);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(ApproxEqual(prop->LocalRotation(), stopped)) << "Stop leaves the pose";

    LogCapture log;
    EXPECT_FALSE(player->Play("Fly"));
    // Asked twice on purpose: both calls fail, but the line is logged once.
    EXPECT_FALSE(player->Play("Fly"));
    EXPECT_EQ(log.Count("clip 'Fly' is not in its list"), 1);
}

TEST_F(ClipPlayerTest, GameTimeStopsItUnlessUnscaled) {
    prop->SetActive(true);
    Time::SetTimeScale(0);
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    player->unscaledTime = true;
    // The frozen frames are not made up for: the clip goes from 0 to 0.25 s, giving 1.5.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
}

} // namespace
} // namespace engine::test
