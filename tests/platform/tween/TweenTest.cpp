/*
 * Tests single tweens: creation through the tween system, stepping by whole frames, and the
 * handle's controls. Most cases start a linear tween, run to a time where its value is easy to
 * work out, and compare the object with it. Others count callbacks to show that completion, kill,
 * step and update fire as often as they should. The rest concern lifetime: targets destroyed
 * early, callbacks that kill or replace tweens, and handles that outlast their tween or the
 * engine.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/MathUtil.h"

using namespace platform;

TEST_F(TweenFixture, MovesOverItsDurationCompletesOnceAndLeavesAnInertHandle) {
    int completed = 0, killed = 0, updates = 0;
    Tween t = tweens.DoLocalMove(T(), {10.f, 4.f, 0.f}, 1.f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    EXPECT_NEAR(T().LocalPosition().y, 2.f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.f);
    // 66 frames have now run, more than the 60 the tween needs.
    Run(0.6);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(10.f, 4.f, 0.f));
    EXPECT_EQ(completed, 1);
    // OnKill also follows an ordinary completion, because a finished tween is removed by default.
    EXPECT_EQ(killed, 1);
    // One update for each frame of the tween's 1 s, the last included; the 6 extra frames add
    // none.
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // A finished handle ignores everything, also after its slot is reused.
    Tween other = tweens.DoLocalMoveY(T(), 0.f, 1.f);
    // The old handle must not reach the newer tween: other keeps playing and its delay stays 0.
    t.Kill(true);
    t.SetDelay(3.f).SetEase(Ease::OutBack);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FLOAT_EQ(other.Delay(), 0.f);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndOutBackOvershoots) {
    tweens.DoLocalMoveX(T(), 1.f, 1.f);
    GameObject& star = engine.ActiveScene().CreateObject("Star");
    star.GetTransform().SetLocalScale(glm::vec3(0.f));
    tweens.DoScale(star.GetTransform(), 1.f, 1.f).SetEase(Ease::OutBack);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5. OutBack is
    // already above its end value.
    Run(0.5);
    EXPECT_NEAR(X(), 0.75f, 1e-3f);
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 1.0877f, 1e-3f);
}

// A loop type, the seconds to run, and the x expected then.
struct LoopCase {
    LoopType type;
    double at;
    float x;
};

TEST_F(TweenFixture, LoopTypesGiveTheirValuesAndStepCallbacks) {
    // 0 -> 10 in 1 s, linear, two loops.
    const LoopCase cases[] = {
        {LoopType::Restart, 0.5, 5.f},      {LoopType::Restart, 1.25, 2.5f},
        {LoopType::Restart, 2.5, 10.f},     {LoopType::Yoyo, 0.5, 5.f},
        {LoopType::Yoyo, 1.25, 7.5f},       {LoopType::Yoyo, 2.5, 0.f},
        {LoopType::Incremental, 0.5, 5.f},  {LoopType::Incremental, 1.5, 15.f},
        {LoopType::Incremental, 2.5, 20.f},
    };
    // Worked examples: at 1.25 s Yoyo is a quarter of the way back, 10 - 2.5 = 7.5; at 1.5 s
    // Incremental has added half of a second 10, giving 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.at);
        // Later cases would otherwise start from where the one before left x.
        T().SetLocalPosition(glm::vec3(0.f));
        int steps = 0, done = 0;
        tweens.DoLocalMoveX(T(), 10.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Run(c.at);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        // Loops last 1 s, so the whole seconds passed equal the loops finished. That holds because
        // no case runs to 3 s, where the limit of two loops would matter.
        EXPECT_EQ(steps, int(c.at));
        EXPECT_EQ(done, c.at > 2 ? 1 : 0);
        // Cases stopped early are still running, and their callbacks refer to steps and done,
        // which go out of scope here.
        tweens.KillAll();
    }
}

TEST_F(TweenFixture, EndlessLoopsRunUntilKilled) {
    int steps = 0;
    Tween t = tweens.DoLocalMoveX(T(), 1.f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    t.OnStepComplete([&] { ++steps; });
    Run(10.0);
    // 10 s divided by 0.25 s. An even number of yoyo passes also brings x back to 0.
    EXPECT_EQ(steps, 40);
    EXPECT_TRUE(t.IsPlaying());
    // With loops counted, the duration of an endless tween is infinite.
    EXPECT_TRUE(std::isinf(t.Duration(true)));
    EXPECT_NEAR(X(), 0.f, 1e-3f);
    t.Kill();
    Run(0.1);
    EXPECT_NEAR(X(), 0.f, 1e-3f);
}

// The start value is read when the delay ends. x is moved from 3 to 4 during the wait, so the end
// is 4 + 5 = 9, not 8.
TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheValueWhenTheDelayEnds) {
    T().SetLocalPosition({3.f, 0.f, 0.f});
    int started = 0;
    tweens.DoLocalMoveX(T(), 5.f, 0.5f).SetRelative().SetDelay(0.5f).OnStart([&] { ++started; });
    Run(0.25);
    EXPECT_FLOAT_EQ(X(), 3.f);  // waiting out the delay
    T().SetLocalPosition({4.f, 0.f, 0.f});
    EXPECT_EQ(started, 0);
    Run(0.3);
    EXPECT_EQ(started, 1);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 9.f);
}

TEST_F(TweenFixture, TimeScaleSlowsTweensExceptThoseOnRealTime) {
    GameObject& menu = engine.ActiveScene().CreateObject("Menu");
    tweens.DoLocalMoveX(T(), 10.f, 1.f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time, as the last argument does for the delayed call
    // below.
    tweens.DoLocalMoveX(menu.GetTransform(), 10.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    int called = 0;
    tweens.DelayedCall(
        0.5f, [&] { ++called; }, true);
    engine.Time().timeScale = 0.5f;
    // Half a second of real time is 0.25 s at half speed, so the scaled tween reaches 2.5 and the
    // other 5.
    Run(0.5);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    EXPECT_NEAR(menu.GetTransform().LocalPosition().x, 5.f, 1e-3f);
    EXPECT_EQ(called, 1);
    // With time stopped, the scaled tween holds still while the real-time one finishes.
    engine.Time().timeScale = 0.f;
    Run(0.5);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    EXPECT_NEAR(menu.GetTransform().LocalPosition().x, 10.f, 1e-3f);
}

TEST_F(TweenFixture, DestroyedTargetStopsItsTweensSilently) {
    int completed = 0, killed = 0;
    tweens.DoLocalMove(T(), {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // Still waiting out its delay when the object dies, so tweens that have not begun are covered
    // too.
    tweens.DoScale(T(), 2.f, 1.f).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Run(0.25);
    Engine::Destroy(box);
    Run(2.0);  // would write through a freed transform if the tweens lived on (ASan)
    EXPECT_EQ(completed, 0);
    // Losing the target is not treated as a kill: OnKill stays silent as well.
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, GenericTweensOfVectorsAndColoursBoundToAComponent) {
    struct Tint : Component {
        glm::vec4 color{1.f, 1.f, 1.f, 1.f};
    };
    Tint& tint = box.AddComponent<Tint>();
    Tint* raw = &tint;
    // To works on any value given a getter, a setter and an end value. Passing tint first binds
    // the tween to that component, so destroying it ends the tween before the raw pointer is used
    // again.
    Tween t = tweens.To(
        tint, [raw] { return raw->color; }, [raw](const glm::vec4& c) { raw->color = c; },
        glm::vec4(1.f, 0.f, 0.f, 0.f), 1.f);
    t.SetEase(Ease::Linear);
    glm::vec2 size(100.f, 50.f);
    // Has no bound target; it writes to a local variable and ends within the run below.
    tweens.To([&] { return size; }, [&](const glm::vec2& v) { size = v; }, glm::vec2(200.f, 0.f), 0.5f)
        .SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(tint.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(size, glm::vec2(200.f, 0.f));
    EXPECT_TRUE(tweens.IsTweening(tint));
    // Removes the component alone; box lives on.
    Engine::Destroy(tint);
    Run(0.1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, KillTweensOfStopsOnlyThatTargetAndCanCompleteThem) {
    GameObject& other = engine.ActiveScene().CreateObject("Other");
    int completed = 0;
    tweens.DoLocalMoveX(T(), 10.f, 1.f).OnComplete([&] { ++completed; });
    tweens.DoScale(T(), 3.f, 1.f).OnComplete([&] { ++completed; });
    Tween keep = tweens.DoLocalMoveX(other.GetTransform(), 10.f, 1.f);
    Run(0.2);
    // With true, the tweens jump to their end values and call OnComplete. The result is the number
    // of tweens stopped, and the tween on the other object is not among them.
    EXPECT_EQ(tweens.KillTweensOf(T(), true), 2);
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_FLOAT_EQ(T().LocalScale().x, 3.f);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(tweens.IsTweening(box));
    EXPECT_TRUE(keep.IsPlaying());
    EXPECT_EQ(tweens.KillTweensOf(T()), 0);
}

TEST_F(TweenFixture, CallbacksMayKillChainAndReplaceTweens) {
    // Killing itself from OnUpdate, chaining a new tween from OnComplete,
    // replacing its own callback while it runs.
    Tween self;
    int updates = 0;
    // The callback refers to self, which is assigned before the first frame calls it.
    self = tweens.DoLocalMoveX(T(), 10.f, 1.f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    GameObject& b = engine.ActiveScene().CreateObject("B");
    Tween chain = tweens.DoLocalMoveY(b.GetTransform(), 1.f, 0.1f);
    chain.OnComplete([&] {
        // This replaces the callback that is running, and the next line still uses its captures,
        // so the running one must stay alive until it returns. The replacement is not called,
        // since the tween has already completed.
        chain.OnComplete([&] { events.push_back("replaced"); });
        tweens.DoLocalMoveZ(b.GetTransform(), 2.f, 0.1f).OnComplete(Note("chained"));
    });
    Run(0.5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"chained"});
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().z, 2.f);
}

// SetAutoKill(false) keeps the tween after completion, which is what lets Restart and a second
// completion work on the same handle.
TEST_F(TweenFixture, PauseCompleteRestartAndGoto) {
    int completed = 0;
    Tween t = tweens.DoLocalMoveX(T(), 10.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completed;
    });
    Run(0.25);
    t.Pause();
    // Paused at 0.25 s; these frames must not move x from 2.5.
    Run(0.5);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    t.Complete();
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill off
    t.Restart();
    // Restart puts the start value back at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(X(), 0.f);
    Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    // Jumps to 0.9 s and, with true, goes on playing, so the next 0.2 s complete it a second time.
    t.Goto(0.9f, true);
    EXPECT_NEAR(X(), 9.f, 1e-4f);
    Run(0.2);
    EXPECT_EQ(completed, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// Two full turns keep their size under FastBeyond360: a quarter of 720 is 180. The default mode
// treats 350 as a turn of -10.
TEST_F(TweenFixture, RotationsTakeTheShortWayOrTurnBeyond360) {
    GameObject& wheel = engine.ActiveScene().CreateObject("Wheel");
    tweens.DoLocalRotate(wheel.GetTransform(), {0.f, 0.f, 720.f}, 1.f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    tweens.DoLocalRotate(T(), {0.f, 0.f, 350.f}, 1.f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(wheel.GetTransform().LocalEulerAngles().z, 180.f, 0.05f);
    EXPECT_NEAR(T().LocalEulerAngles().z, 357.5f, 0.05f);  // -2.5: the short way round
    Run(1.0);
    // Measures the angle between the rotations, because one rotation can be written in several
    // ways.
    EXPECT_NEAR(math::Angle(T().LocalRotation(), math::EulerToQuat({0.f, 0.f, 350.f})), 0.f, 0.05f);
}

TEST_F(TweenFixture, NumberTweensCountAndDelayedCallsWait) {
    std::vector<int> shown;
    // The callback runs when the whole number changes, not on each frame: five calls, with the
    // start value included.
    tweens.DoInt(10, 14, 1.f, [&](int v) { shown.push_back(v); });
    float last = -1.f;
    tweens.DoFloat(1.f, 0.f, 1.f, [&](float v) { last = v; }).SetEase(Ease::InQuad);
    int fired = 0;
    tweens.DelayedCall(0.75f, [&] { ++fired; });
    Run(0.5);
    // InQuad at half time is 0.25, so 1 falls to 0.75.
    EXPECT_FLOAT_EQ(last, 0.75f);
    EXPECT_EQ(fired, 0);
    Run(0.6);
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_FLOAT_EQ(last, 0.f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenFixture, ZeroLengthTweensFinishAtOnceEvenWhenEndless) {
    int done = 0, steps = 0;
    tweens.DoLocalMoveX(T(), 4.f, 0.f).OnComplete([&] { ++done; });
    // An endless loop of zero length could not use up any time, so it has to stop after one step.
    tweens.DoScale(T(), 2.f, 0.f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Run(1.0 / 60.0);
    EXPECT_FLOAT_EQ(X(), 4.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Both effects swing away from the start value and must end exactly on it, hence the plain
// equality checks at the end.
TEST_F(TweenFixture, PunchAndShakeReturnToTheStart) {
    GameObject& coin = engine.ActiveScene().CreateObject("Coin");
    coin.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    float peak = 0.f;
    tweens.DoPunchScale(T(), glm::vec3(0.5f), 0.5f).OnUpdate([&] {
        peak = std::max(peak, T().LocalScale().x);
    });
    float maxOffset = 0.f;
    Transform& ct = coin.GetTransform();
    tweens.DoShakePosition(ct, 0.5f, glm::vec3(1.f, 1.f, 0.f)).OnUpdate([&] {
        maxOffset = std::max(maxOffset, glm::length(ct.LocalPosition() - glm::vec3(1.f, 2.f, 3.f)));
    });
    Run(1.0);
    EXPECT_GT(peak, 1.3f);
    EXPECT_LE(peak, 1.5f);
    EXPECT_EQ(T().LocalScale(), glm::vec3(1.f));
    EXPECT_GT(maxOffset, 0.2f);
    // The strength is 1 in x and y, so the offset is at most the diagonal, the square root of 2.
    EXPECT_LE(maxOffset, std::sqrt(2.f) + 1e-4f);
    EXPECT_EQ(ct.LocalPosition(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(ct.LocalPosition().z, 3.f);
}

// The handles are declared outside the block that holds the engine. Once it is gone they report
// inactive, ignore every call made here and still allow chaining.
TEST(TweenHandle, OutlivingItsEngineIsHarmless) {
    Tween t;
    Sequence s;
    {
        Engine engine;
        auto& tweens = TweenSystem::Ensure(engine);
        GameObject& g = engine.ActiveScene().CreateObject("G");
        t = tweens.DoLocalMoveX(g.GetTransform(), 1.f, 5.f);
        s = tweens.CreateSequence();
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    t.SetEase(Ease::InQuad).OnComplete([] {});
    s.Append(t).AppendCallback([] {});
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.f);
}
