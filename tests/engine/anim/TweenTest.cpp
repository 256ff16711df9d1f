/*
 * Checks the easing curves on their own, then tweens driven by the runtime's frames against
 * hand-computed positions, scales and values. A tween is started by a static call, configured
 * through the handle it returns and advanced by the AnimationSystem as frames run, until it
 * completes, is killed, is replaced or loses its target. Frames last 1/16 s, so four of them are
 * 0.25 s, and most tests choose linear easing to keep the expected numbers simple. Completion
 * callbacks count their calls, which tells a finished tween from one that was ended early.
 */
#include "AnimFixture.h"

#include "engine/anim/Tween.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine::test {
namespace {

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which relies on OutElastic being its last value. An ease added
    // after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0), 0) << i;
        // Exact, not approximate: tweens land precisely on their targets only if the curve ends at
        // exactly 1.
        EXPECT_EQ(EaseValue(e, 1), 1) << i;
        EXPECT_EQ(EaseValue(e, 2), 1) << i << " progress is clamped";
    }
}

TEST(TweenEaseTest, KnownValuesAndOvershoots) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOutQuad halves mirror each other: 2 * 0.25^2 = 0.125 at a quarter, and 1 - 2 * 0.25^2
    // = 0.875 at three quarters.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // Both start at 0, inside the normal range, so only a curve that leaves 0 to 1 can pass the
    // checks below.
    float peak = 0, dip = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        peak = std::max(peak, EaseValue(Ease::OutBack, t));
        dip = std::min(dip, EaseValue(Ease::InBack, t));
    }
    EXPECT_GT(peak, 1.05f) << "OutBack overshoots its end";
    EXPECT_LT(dip, -0.05f) << "InBack pulls back first";
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase("outBack", parsed));
    EXPECT_EQ(parsed, Ease::OutBack);
    EXPECT_FALSE(ParseEase("wobbly", parsed));
}

class TweenTest : public AnimTest {};

TEST_F(TweenTest, MovesScalesAndRotatesOntoTheirTargetsAndCompletesOnce) {
    SceneObject* parent = Make("Parent");
    // The parent is moved and turned so that local and world targets differ. A tween that confused
    // the two would miss.
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quat::Euler(0, 90, 0));
    SceneObject* o = Make("Box", parent);
    int completed = 0;
    Tween::MoveLocal(o, {0, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween::Scale(o, {3, 3, 3}, 0.5f).SetEase(Ease::InQuad);
    // The move is a quarter done, so y is 4 * 0.25 = 1. The scale is halfway through its 0.5 s,
    // and InQuad turns 0.5 into 0.25, so it is 1 + 2 * 0.25 = 1.5.
    rt.RunFrames(4); // 0.25 s
    EXPECT_TRUE(ApproxEqual(o->LocalPosition(), {0, 1, 0}));
    EXPECT_TRUE(ApproxEqual(o->LocalScale(), Vec3::One() * (1 + 2 * 0.25f)));
    rt.RunFrames(12);
    EXPECT_EQ(o->LocalPosition(), (Vec3{0, 4, 0})) << "lands exactly";
    EXPECT_EQ(o->LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completed, 1);
    // Extra frames after the end show that completion is not reported again and that finished
    // tweens are removed.
    rt.RunFrames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sys.Tweens().ActiveCount(), 0);

    // Keeps the default ease, so only its end point is checked below.
    Tween::Move(o, {10, 0, 5}, 0.5f);
    Tween::RotateLocal(o, {0, 0, 90}, 0.5f).SetEase(Ease::Linear);
    rt.RunFrames(4);
    EXPECT_TRUE(ApproxEqual(o->LocalRotation(), Quat::Euler(0, 0, 45)));
    rt.RunFrames(4);
    EXPECT_TRUE(ApproxEqual(o->Position(), {10, 0, 5})) << "a world target under a turned parent";
    EXPECT_TRUE(ApproxEqual(o->LocalRotation(), Quat::Euler(0, 0, 90)));
}

TEST_F(TweenTest, OvershootingEaseGoesPastTheTargetAndSettlesOnIt) {
    SceneObject* o = Make("Pop");
    float maxX = 0;
    Tween::MoveLocal(o, {1, 0, 0}, 1).SetEase(Ease::OutBack);
    // 16 frames are exactly the tween's 1 s. The peak has to be sampled each frame because the
    // final position no longer shows the overshoot.
    for (int i = 0; i < 16; ++i) {
        rt.Step();
        maxX = std::max(maxX, o->LocalPosition().x);
    }
    EXPECT_GT(maxX, 1.05f);
    EXPECT_EQ(o->LocalPosition().x, 1);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItBegins) {
    SceneObject* o = Make("Late");
    Tween::MoveLocal(o, {8, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    rt.RunFrames(2);
    o->SetLocalPosition({4, 0, 0}); // moved by game code during the delay
    // Four frames use up the 0.25 s delay exactly, and the tween has not moved the object yet.
    rt.RunFrames(2);
    EXPECT_EQ(o->LocalPosition().x, 4) << "the delay is over only now";
    // Half of the 0.5 s move from 4 to 8 gives 6. Had the start been read at creation, when x was
    // 0, the result would be 4.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 6) << "halfway from where it was when it began";
}

TEST_F(TweenTest, KillByIdOrObjectEndsWithoutCompletingUnlessAsked) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    int completions = 0;
    TweenHandle ta = Tween::MoveLocal(a, {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween::MoveLocal(b, {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween::Scale(b, {2, 2, 2}, 1);
    // A value tween has no object of its own. SetTarget ties it to b so that killing by object
    // finds it.
    TweenHandle value = Tween::Float(0, 1, 1, [](float) {}).SetTarget(b);
    rt.RunFrames(4);
    // Taken in mid-move, so the later comparison shows that the killed tween neither jumps to its
    // end nor goes on.
    const Vec3 atKill = a->LocalPosition();
    EXPECT_TRUE(Tween::Kill(ta.Id()));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(Tween::IsTweening(b));
    EXPECT_EQ(Tween::Kill(b), 3) << "a value tween tied to the object counts";
    EXPECT_FALSE(value.IsActive());
    // 1.25 s, longer than the killed tweens had left, so a surviving one would have completed by
    // now.
    rt.RunFrames(20);
    EXPECT_EQ(a->LocalPosition(), atKill);
    EXPECT_EQ(completions, 0);

    Tween::MoveLocal(a, {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    // With the second argument true, the kill applies the end value and calls OnComplete inside
    // the call, with no frame in between.
    EXPECT_EQ(Tween::Kill(a, true), 1);
    EXPECT_EQ(a->LocalPosition(), (Vec3{5, 0, 0})) << "completed at once";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsSilently) {
    SceneObject* o = Make("Doomed");
    int completions = 0;
    TweenHandle h = Tween::MoveLocal(o, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    TweenHandle tied = Tween::Float(0, 1, 0.5f, [](float) {}).SetTarget(o).OnComplete([&] { ++completions; });
    // Both tweens are underway, 0.125 s of 0.5 s, when their object goes.
    rt.RunFrames(2);
    Destroy(o);
    // Runs past the time at which they would have completed.
    rt.RunFrames(10);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sys.Tweens().ActiveCount(), 0);
    h.SetEase(Ease::Linear).Kill(); // a stale handle is harmless
}

// [SECTION] A new tween on the same property of the same target replaces the running one.

TEST_F(TweenTest, NewTweenOnTheSamePropertyReplacesTheRunningOne) {
    using Start = std::function<TweenHandle(SceneObject*)>;
    // One pair of tweens started on the same object, and whether the second should end the first.
    struct Case {
        const char* label;
        Start first, second;
        bool replaces;
    };
    // Each starter lasts 1 s and goes somewhere the object is not yet, so the first tween is still
    // running when the second begins.
    const Start moveLocal = [](SceneObject* o) { return Tween::MoveLocal(o, {4, 0, 0}, 1); };
    const Start move = [](SceneObject* o) { return Tween::Move(o, {0, 4, 0}, 1); };
    const Start rotateLocal = [](SceneObject* o) { return Tween::RotateLocal(o, {0, 90, 0}, 1); };
    const Start rotate = [](SceneObject* o) { return Tween::Rotate(o, {0, 0, 90}, 1); };
    const Start scale = [](SceneObject* o) { return Tween::Scale(o, {2, 2, 2}, 1); };
    const Case cases[] = {
        {"move local, move local", moveLocal, moveLocal, true},
        {"move local, move (both the position)", moveLocal, move, true},
        {"rotate local, rotate", rotateLocal, rotate, true},
        {"scale, scale", scale, scale, true},
        {"move, scale", move, scale, false},
        {"rotate, move", rotate, move, false},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, as a tween left from an earlier case could otherwise be
        // the one replaced.
        SceneObject* o = Make(c.label);
        int firstCompleted = 0;
        TweenHandle first = c.first(o).OnComplete([&] { ++firstCompleted; });
        rt.RunFrames(4);
        TweenHandle second = c.second(o);
        EXPECT_EQ(first.IsActive(), !c.replaces) << c.label;
        EXPECT_TRUE(second.IsActive()) << c.label;
        // 24 frames in total, 1.5 s, so a first tween that was left alone has finished and counted
        // 1, while a replaced one stays at 0.
        rt.RunFrames(20);
        EXPECT_EQ(firstCompleted, c.replaces ? 0 : 1) << c.label << ": a replaced tween does not complete";
    }
}

TEST_F(TweenTest, ReplacedMoveStopsPullingAndTheNewOneStartsFromWhereItWas) {
    SceneObject* o = Make("Runner");
    SceneObject* other = Make("Other");
    Tween::MoveLocal(o, {8, 0, 0}, 1).SetEase(Ease::Linear);
    TweenHandle untouched = Tween::MoveLocal(other, {8, 0, 0}, 1).SetEase(Ease::Linear);
    rt.RunFrames(4); // o at x 2
    // The target's x equals the current x, so any change in x can only come from the old move.
    Tween::MoveLocal(o, {2, 4, 0}, 0.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(untouched.IsActive()) << "another object's move is its own";
    // At 0.5 s the old move would have put x at 4. The new one is halfway, so y is 2.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 2) << "the old move no longer pulls towards x 8";
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 2);
    // Brings the total to 1.25 s, enough for the other object's 1 s move to finish undisturbed.
    rt.RunFrames(12);
    EXPECT_EQ(o->LocalPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(other->LocalPosition(), (Vec3{8, 0, 0}));
}

TEST_F(TweenTest, FloatTweenWithTheSameKeyReplacesAndWithoutAKeyNever) {
    float alpha = 0, glow = 0, free1 = 0, free2 = 0;
    // The key names what the setter writes. The engine cannot see that two lambdas write the same
    // variable, so the key is what makes one replace the other.
    TweenHandle fadeIn = Tween::Float(0, 1, 1, [&](float v) { alpha = v; }, "hud.alpha").SetEase(Ease::Linear);
    TweenHandle glowing = Tween::Float(0, 1, 1, [&](float v) { glow = v; }, "hud.glow").SetEase(Ease::Linear);
    TweenHandle a = Tween::Float(0, 1, 1, [&](float v) { free1 = v; }).SetEase(Ease::Linear);
    TweenHandle b = Tween::Float(0, 1, 1, [&](float v) { free2 = v; }).SetEase(Ease::Linear);
    rt.RunFrames(4);
    TweenHandle fadeOut = Tween::Float(1, 0, 0.5f, [&](float v) { alpha = v; }, "hud.alpha").SetEase(Ease::Linear);
    // Writes the same variable as the first keyless tween, yet must leave that one running.
    Tween::Float(0, 1, 1, [&](float v) { free1 = v; });
    EXPECT_FALSE(fadeIn.IsActive());
    EXPECT_TRUE(fadeOut.IsActive());
    EXPECT_TRUE(glowing.IsActive()) << "another key";
    EXPECT_TRUE(a.IsActive()) << "tweens without a key never replace";
    EXPECT_TRUE(b.IsActive());
    // The fade out ends after these 0.5 s. A fade in still running would be writing 0.75 by now.
    // The glow has run 12 of 16 frames, exactly 0.75.
    rt.RunFrames(8);
    EXPECT_EQ(alpha, 0) << "only the fade out wrote it";
    EXPECT_EQ(glow, 0.75f);
    // A key that reads like an object property does not touch objects.
    SceneObject* o = Make("Mover");
    TweenHandle move = Tween::MoveLocal(o, {1, 0, 0}, 1);
    // Key and property have separate namespaces: even with the same target, the text "position"
    // does not end the move.
    Tween::Float(0, 1, 1, [](float) {}, "position").SetTarget(o);
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, ReplacingFromTheOnCompleteOfTheSameProperty) {
    SceneObject* o = Make("Chain");
    int steps = 0;
    // The callback starts a tween on the property whose tween is just completing. That must
    // neither cancel the completion nor lose the new tween.
    Tween::MoveLocal(o, {1, 0, 0}, 0.25f).OnComplete([&] {
        ++steps;
        Tween::MoveLocal(o, {1, 1, 0}, 0.25f).OnComplete([&] { ++steps; });
    });
    // 0.75 s covers both moves of 0.25 s, one after the other.
    rt.RunFrames(12);
    EXPECT_EQ(steps, 2) << "a finished tween is not replaced, its follow-up runs";
    EXPECT_EQ(o->LocalPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    Tween::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    rt.RunFrames(4);
    Time::SetTimeScale(0);
    // Only the unscaled tween advances here, from 0.25 to 0.5.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(2);
    // At double speed two frames count as 0.25 s, taking the scaled value from 0.25 to 0.5.
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenTest, LoopsYoyoAndChainedTweens) {
    SceneObject* o = Make("Bounce");
    int done = 0;
    // Two loops with yoyo are one pass out and one back, 0.5 s in all. OnComplete comes after the
    // second pass, not after each.
    Tween::MoveLocal(o, {0, 1, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2, true).OnComplete([&] {
        ++done;
        // Chained from the completion: starts with the next frame.
        Tween::MoveLocal(o, {2, 0, 0}, 0.25f).SetEase(Ease::Linear);
    });
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 1);
    // Six frames in: the way back is half done, so y has fallen from 1 to 0.5.
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0.5f) << "on its way back";
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0);
    EXPECT_EQ(done, 1);
    // Exactly the chained tween's 0.25 s, so it reaches x 2 only if it misses none of these
    // frames.
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 2);

    float calls = 0;
    Tween::Call(0.125f, [&] { ++calls; });
    // Twice the 0.125 s delay, so a call that repeated would be counted twice.
    rt.RunFrames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsOwnTween) {
    float other = 0;
    // Started before the healthy tween, so that an exception escaping the update would keep the
    // second one from advancing.
    Tween::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); });
    Tween::Float(0, 1, 1, [&](float v) { other = v; }).SetEase(Ease::Linear);
    // Announces the expected line beforehand, as an unannounced error line fails the test.
    ExpectErrorLine("tween setter: bad setter");
    rt.RunFrames(4);
    EXPECT_FLOAT_EQ(other, 0.25f);
    // Only the healthy tween is left: the throwing one is removed rather than tried again each
    // frame.
    EXPECT_EQ(sys.Tweens().ActiveCount(), 1);
}

TEST(TweenWithoutSystemTest, RefusesWithAnErrorLine) {
    // A runtime on its own, without the animation system that the fixture provides to the other
    // tests.
    Runtime bare;
    SceneObject* o = bare.Scenes().ActiveScene().CreateObject("X");
    ExpectErrorLine("no AnimationSystem installed");
    // The call still returns a handle, an invalid one, so callers can test it instead of handling
    // an exception.
    EXPECT_FALSE(Tween::MoveLocal(o, {1, 1, 1}, 1).IsValid());
}

} // namespace
} // namespace engine::test
