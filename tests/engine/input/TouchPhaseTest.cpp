/*
 * Checks how queued pointer events become touches, frame by frame. A test posts events through
 * InputSystem or InputScript, calls rt.Step() to apply them, then reads Input or the fixture's
 * Finger and PhaseOf. A finger shows one phase per frame, so a release or a new press that arrives
 * too early waits for a later step. Touches, queue and screen size are reached through static
 * calls and are shared by the runtimes of a test, so setting up a new runtime has to reset them.
 */
#include "InputFixture.h"

#include "engine/core/Scene.h"
#include "engine/input/Screen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class TouchPhaseTest : public InputTest {};

TEST_F(TouchPhaseTest, MouseDragGoesBeganMovedStationaryEndedThenGone) {
    PostMouse(PointerAction::Down, {100, 200});
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{100, 200}));
    EXPECT_EQ(t.deltaPosition, (Vec2{0, 0}));

    // Deltas are against the previous frame, not the press: (130, 190) - (100, 200) = (30, -10),
    // while startPosition stays at the press.
    PostMouse(PointerAction::Move, {130, 190});
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{130, 190}));
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -10}));

    rt.Step(); // held still
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(t.startPosition, (Vec2{100, 200}));

    // The release brings a new position too: the phase is Ended, not Moved, yet the delta is still
    // 135 - 130 = 5.
    PostMouse(PointerAction::Up, {135, 190});
    rt.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vec2{135, 190}));
    EXPECT_EQ(t.deltaPosition, (Vec2{5, 0}));

    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// One scripted finger (id 0): the events queued before each frame, and what that frame shows.
struct FrameScript {
    const char* name;
    // One inner list per frame; an empty one steps with nothing new queued, which lets held-back
    // events come out. `phases` needs one entry for each inner list.
    std::vector<std::vector<PointerEvent>> framesOfEvents;
    std::vector<std::string> phases;
    std::vector<Vec2> positions = {}; // per frame while the touch exists; empty: not checked
};

// S(C) leaves the position at (0, 0) while the table expects the canceled touch at (7, 7), so a
// cancel's own position must not be used.
PointerEvent S(PointerAction a, float x = 0, float y = 0) {
    return {PointerSource::Script, 0, a, {x, y}};
}
PointerEvent M(PointerAction a, float x = 0, float y = 0) {
    return {PointerSource::Mouse, 0, a, {x, y}};
}
constexpr auto D = PointerAction::Down;
constexpr auto Mv = PointerAction::Move;
constexpr auto U = PointerAction::Up;
constexpr auto C = PointerAction::Cancel;

// Uses WithParamInterface because InputTest already derives from ::testing::Test; TestWithParam
// would add a second Test base.
class TouchPhaseTable : public InputTest, public ::testing::WithParamInterface<FrameScript> {};

TEST_P(TouchPhaseTable, PhasesPerFrame) {
    const FrameScript& s = GetParam();
    std::vector<std::string> seen;
    std::vector<Vec2> where;
    for (const auto& events : s.framesOfEvents) {
        for (const auto& e : events)
            InputSystem::Post(e);
        rt.Step();
        seen.push_back(PhaseOf(0));
        // Frames without the touch add no position, so `where` can be shorter than `seen`: Began,
        // Ended, gone gives two positions for three frames.
        if (auto t = Finger(0)) where.push_back(t->position);
    }
    EXPECT_EQ(seen, s.phases);
    if (!s.positions.empty()) {
        EXPECT_EQ(where, s.positions);
    }
}

// In DownMoveUpWithinOneFrame the move joins the press, so frame 1 shows Began at (20, 20) and the
// release waits for frame 2. In ReleasedThenPressedAgainWithinAFrame the new press waits a frame
// so that Ended can be seen first. Moved or Stationary is judged by where the frame ends, not by
// the moves made: out to (9, 9) and back to (5, 5) is Stationary.
INSTANTIATE_TEST_SUITE_P(
    QueuedEvents, TouchPhaseTable,
    ::testing::Values(
        FrameScript{"TapWithinOneFrame", {{S(D, 10, 10), S(U, 10, 10)}, {}, {}}, {"Began", "Ended", "gone"}},
        FrameScript{"DownMoveUpWithinOneFrame",
                    {{S(D, 10, 10), S(Mv, 20, 20), S(U, 30, 30)}, {}, {}},
                    {"Began", "Ended", "gone"},
                    {{20, 20}, {30, 30}}},
        FrameScript{"TwoTapsWithinOneFrame",
                    {{S(D, 1, 1), S(U, 1, 1), S(D, 2, 2), S(U, 2, 2)}, {}, {}, {}, {}},
                    {"Began", "Ended", "Began", "Ended", "gone"},
                    {{1, 1}, {1, 1}, {2, 2}, {2, 2}}},
        FrameScript{"MoveToTheSamePositionStaysStationary",
                    {{S(D, 5, 5)}, {S(Mv, 5, 5)}, {S(Mv, 6, 5)}},
                    {"Began", "Stationary", "Moved"}},
        FrameScript{"MovedAwayAndBackWithinAFrameIsStationary",
                    {{S(D, 5, 5)}, {S(Mv, 9, 9), S(Mv, 5, 5)}},
                    {"Began", "Stationary"}},
        FrameScript{"CancelEndsAsCanceledWherePointerWas",
                    {{S(D, 5, 5)}, {S(Mv, 7, 7), S(C)}, {}},
                    {"Began", "Canceled", "gone"},
                    {{5, 5}, {7, 7}}},
        FrameScript{"ReleasedThenPressedAgainWithinAFrame",
                    {{S(D, 5, 5)}, {S(U, 5, 5), S(D, 8, 8)}, {}},
                    {"Began", "Ended", "Began"},
                    {{5, 5}, {5, 5}, {8, 8}}},
        FrameScript{"MouseMotionWithoutAPressMakesNoTouch", {{M(Mv, 5, 5)}, {M(U, 5, 5)}}, {"gone", "gone"}},
        FrameScript{"RepeatedDownActsAsAMove", {{M(D, 5, 5)}, {M(D, 6, 6)}}, {"Began", "Moved"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Moves carry absolute positions, so the steps (3, 4) and (7, -6) add up to (10, -2).
TEST_F(TouchPhaseTest, DeltaSumsEveryMoveOfTheFrame) {
    InputScript::Down(0, 0, 0);
    rt.Step();
    InputScript::Move(0, 3, 4);
    InputScript::Move(0, 10, -2);
    rt.Step();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->deltaPosition, (Vec2{10, -2}));
}

// Posts a touch from inside Update and notes what Input shows in the same frame.
class PostsInUpdate : public Component {
    MS_COMPONENT(PostsInUpdate)
  public:
    std::vector<int> countsSeen;
    void Update() override {
        countsSeen.push_back(Input::TouchCount());
        if (countsSeen.size() == 1) InputScript::Down(0, 1, 1);
    }
};

TEST_F(TouchPhaseTest, EventsApplyAtTheNextFramesInputPhaseOnly) {
    InputScript::Down(1, 50, 50);
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing changes between frames";
    // The first Update already sees finger 1, so input is applied before components update; finger
    // 0, posted during that Update, is counted in the second.
    auto* poster = rt.Scenes().ActiveScene().CreateObject("Poster")->AddComponent<PostsInUpdate>();
    rt.Step();
    rt.Step();
    EXPECT_THAT(poster->countsSeen, ElementsAre(1, 2)) << "a touch posted in Update shows the next frame";
}

TEST_F(TouchPhaseTest, TwoFingersAreListedInFingerOrderWithLowestFreeIds) {
    // Hardware finger ids are arbitrary; touches get small ids.
    InputSystem::Post({PointerSource::Finger, 9001, PointerAction::Down, {10, 10}});
    rt.Step();
    InputSystem::Post({PointerSource::Finger, 42, PointerAction::Down, {400, 10}});
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 10}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{400, 10}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // The first finger lifts; a third finger takes the freed id 0 and sorts first again.
    InputSystem::Post({PointerSource::Finger, 9001, PointerAction::Up, {10, 10}});
    // The first step shows Ended and the second drops the touch, so id 0 is free before the next
    // finger presses.
    rt.Step();
    rt.Step();
    InputSystem::Post({PointerSource::Finger, 7, PointerAction::Down, {200, 300}});
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{200, 300}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{400, 10}));
}

TEST_F(TouchPhaseTest, ScriptFingerIdIsKeptUnlessTaken) {
    InputSystem::Post({PointerSource::Finger, 555, PointerAction::Down, {1, 1}}); // becomes finger 0
    InputScript::Down(3, 2, 2);
    InputScript::Down(0, 3, 3); // 0 is taken: lowest free
    rt.Step();
    std::vector<int> ids;
    for (const Touch& t : Input::Touches())
        ids.push_back(t.fingerId);
    // The list is ordered by id, not by press: hardware finger 555 took 0, the script's 3 was
    // kept, and the script's 0 became 1.
    EXPECT_THAT(ids, ElementsAre(0, 1, 3));
    EXPECT_EQ(Finger(3)->position, (Vec2{2, 2}));
    EXPECT_EQ(Finger(1)->position, (Vec2{3, 3}));
}

TEST_F(TouchPhaseTest, NormalizedScriptPositionsFollowTheScreenSize) {
    Screen::SetSize(1080, 1920);
    // Normalized positions count up from the bottom, so y is not flipped: 0.25 * 1080 = 270 and
    // 0.75 * 1920 = 1440.
    InputScript::DownNormalized(0, 0.25f, 0.75f);
    rt.Step();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->position, (Vec2{270, 1440}));
    InputScript::UpNormalized(0, 1.0f, 0.0f);
    rt.Step();
    EXPECT_EQ(Finger(0)->position, (Vec2{1080, 0}));
}

// Top-left y 100 becomes 960 - 100 = 860. The one call queues press and release, which then show
// on two successive frames.
TEST_F(TouchPhaseTest, TapTopLeftFlipsToTouchCoordinates) {
    Screen::SetSize(540, 960);
    InputScript::TapTopLeft(0, {40, 100});
    rt.Step();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->position, (Vec2{40, 860}));
    EXPECT_EQ(PhaseOf(0), "Began");
    rt.Step();
    EXPECT_EQ(PhaseOf(0), "Ended");
}

TEST_F(TouchPhaseTest, ANewRuntimeStartsWithNoTouchesAndTheDefaultScreen) {
    Screen::SetSize(100, 100);
    InputScript::Down(0, 1, 1);
    rt.Step();
    InputScript::Down(1, 1, 1); // still queued
    ASSERT_EQ(Input::TouchCount(), 1);
    // rt is still alive with one touch shown and one queued; both must be gone once the next
    // runtime is installed and stepped.
    Runtime next;
    InputSystem::Install(next);
    next.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
}

} // namespace
} // namespace engine::test
