/*
 * Plays sequences of tweens, callbacks and pauses and compares object values and the order of
 * recorded events at chosen times. A sequence is built first, by appending, joining or inserting,
 * and then advances with the engine's frames or with one direct Update. The tests cover long
 * steps, loops, nesting, kills, lost targets and refused changes. Callbacks made by Note write to
 * the fixture's event list, so an exact comparison catches extra, absent and misplaced calls
 * alike.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace platform;

namespace {

using Events = std::vector<std::string>;

// A: x 0->10 (0.5 s) | "mid" | B: y 0->1 (0.5 s) joined by C: scale 2 (0.25 s) | 0.25 s | "end"
struct SequenceFixture : TweenFixture {
    // In absolute times: A runs 0 to 0.5, "mid" is at 0.5, B runs 0.5 to 1.0, C 0.5 to 0.75
    // because Join shares the start of the tween before it, and "end" is at 1.25 after the pause.
    // The sequence plays without a further call once it is returned.
    Sequence Build() {
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.DoLocalMoveX(T(), 10.f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A")))
            .AppendCallback(Note("mid"))
            .Append(tweens.DoLocalMoveY(T(), 1.f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("B")))
            .Join(tweens.DoScale(T(), 2.f, 0.25f).OnComplete(Note("C")))
            .AppendInterval(0.25f)
            .AppendCallback(Note("end"))
            .OnComplete(Note("done"));
        return s;
    }
};

}  // namespace

TEST_F(SequenceFixture, PlaysItsTimelineWithCallbacksInOrder) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // At 0.25 s A is half done, and B has not yet touched y.
    Run(0.25);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.f);
    EXPECT_TRUE(events.empty());
    // At 0.75 s C has just ended while B is halfway, so C is recorded before B.
    Run(0.5);
    EXPECT_EQ(events, (Events{"A", "mid", "C"}));
    EXPECT_NEAR(T().LocalPosition().y, 0.5f, 1e-3f);
    // Goes to 1.35 s, past the end at 1.25, after which the sequence is no longer active.
    Run(0.6);
    EXPECT_EQ(events, (Events{"A", "mid", "C", "B", "end", "done"}));
    EXPECT_FALSE(s.IsActive());
}

// A single 5 s step covers the whole 1.25 s timeline. Events must still come in order of time, not
// in order of adding: C ends at 0.75 and B at 1.0, though B was appended first.
TEST_F(SequenceFixture, OneLongStepKeepsTheTimelineOrder) {
    Build();
    tweens.Update(5.f, 5.f);
    EXPECT_EQ(events, (Events{"A", "mid", "C", "B", "end", "done"}));
    EXPECT_EQ(T().LocalPosition(), glm::vec3(10.f, 1.f, 0.f));
}

// Both tweens are created while x is 0. If the second took its start value then, it would run from
// 0 to 0; it has to read x when its turn comes, at 10.
TEST_F(SequenceFixture, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.DoLocalMoveX(T(), 10.f, 1.f).SetEase(Ease::Linear))
        .Append(tweens.DoLocalMoveX(T(), 0.f, 1.f).SetEase(Ease::Linear));
    Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);  // the second tween has not touched x yet
    // Now at 1.5 s, halfway back from 10 to 0.
    Run(1.0);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 0.f);
}

TEST_F(SequenceFixture, RestartLoopsRewindChildrenAndRepeatCallbacks) {
    // The multiplier bar: x to 10 and back to 0, 1.5 s each, forever.
    int updates = 0;
    // Three loops of 3 s, 9 s in all. Each loop rewinds x to 0 and calls "start" again.
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(Note("start"))
        .Append(tweens.DoLocalMoveX(T(), 10.f, 1.5f).SetEase(Ease::InOutQuad))
        .Append(tweens.DoLocalMoveX(T(), 0.f, 1.5f).SetEase(Ease::InOutQuad))
        .SetLoops(3)
        .OnStepComplete(Note("loop"))
        .OnUpdate([&] { ++updates; });
    Run(0.75);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    // At 2.25 s the second move is halfway, and InOutQuad gives exactly one half there.
    Run(1.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    Run(1.5);  // 3.75 s: a quarter into the second loop
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    // At a loop's end the step callback comes before the next loop's opening callback.
    EXPECT_EQ(events, (Events{"start", "loop", "start"}));
    // Runs to 9.75 s, beyond the end of the third loop.
    Run(6.0);
    EXPECT_EQ(events, (Events{"start", "loop", "start", "loop", "start", "loop"}));
    EXPECT_FLOAT_EQ(X(), 0.f);
    // 9 s at 60 frames a second. The runs add up to 585 frames, so the last 45, after the end,
    // made no call.
    EXPECT_EQ(updates, 540);
}

// Two loops of 1 s: forward to 10, then back to 0. "top" sits exactly at the turn, where both
// passes meet.
TEST_F(SequenceFixture, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.DoLocalMoveX(T(), 10.f, 1.f).SetEase(Ease::Linear))
        .AppendCallback(Note("top"))
        .SetLoops(2, LoopType::Yoyo);
    Run(1.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_EQ(events, Events{"top"});  // once: the turn does not call it again
    EXPECT_FALSE(s.IsActive());
}

// The inner sequence takes 0 to 0.5 of the outer timeline, and the move inserted at 1 with a delay
// of 0.25 takes 1.25 to 1.75.
TEST_F(SequenceFixture, InsertNestAndDelayPlaceTweensOnTheTimeline) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(tweens.DoScale(T(), 3.f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    Sequence outer = tweens.CreateSequence();
    outer.Insert(1.f, tweens.DoLocalMoveX(T(), 10.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
        .InsertCallback(0.5f, Note("half"))
        .Insert(0.f, inner)
        .SetDelay(0.5f)
        .OnComplete(Note("outer"));
    // The child's delay counts towards the length, 1 + 0.25 + 0.5; the outer sequence's own delay
    // of 0.5 does not.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Run(0.75);  // 0.25 into the timeline
    // Halfway through the inner tween, from scale 1 to 3.
    EXPECT_NEAR(T().LocalScale().x, 2.f, 1e-3f);
    Run(1.25);  // 1.5: x has had 0.25 of its 0.5
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    Run(0.5);
    // "inner" and "half" both fall at 0.5, and the nested sequence's callback comes first although
    // it was inserted later.
    EXPECT_EQ(events, (Events{"inner", "half", "outer"}));
}

// The 5 s step would cross the whole timeline, so the kill has to take effect in the middle of
// that step: the move in y must not begin and OnComplete must not run.
TEST_F(SequenceFixture, KilledInItsOwnCallbackStopsAtOnce) {
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.DoLocalMoveX(T(), 10.f, 0.5f))
        .AppendCallback([&] { s.Kill(); })
        .Append(tweens.DoLocalMoveY(T(), 1.f, 0.5f).OnComplete(Note("never")))
        .OnComplete(Note("never"));
    tweens.Update(5.f, 5.f);
    // More frames show that nothing resumes afterwards. x keeps the 10 it had reached.
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Two tweens run side by side on different objects, and one object is destroyed at 0.1 s. Its
// tween ends without its callback, while the other tween and the sequence itself finish normally.
TEST_F(SequenceFixture, AChildWhoseTargetDiesIsSkippedAndTheRestPlaysOn) {
    GameObject& row = engine.ActiveScene().CreateObject("Row");
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.DoLocalMoveX(row.GetTransform(), 10.f, 0.5f).OnComplete(Note("row")))
        .Join(tweens.DoLocalMoveX(T(), 10.f, 0.5f).OnComplete(Note("box")))
        .OnComplete(Note("done"));
    Run(0.1);
    Engine::Destroy(row);
    Run(1.0);
    EXPECT_EQ(events, (Events{"box", "done"}));
}

TEST_F(SequenceFixture, BoundSequenceDiesWithItsTarget) {
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.DoLocalMoveX(T(), 10.f, 0.5f)).AppendCallback(Note("never")).SetTarget(box);
    Run(0.1);
    // The sequence counts as one; the move nested in it is not counted again.
    EXPECT_EQ(tweens.KillTweensOf(box), 1);
    EXPECT_FALSE(s.IsActive());
    Run(1.0);
    EXPECT_TRUE(events.empty());
}

// Three appends must be refused: to a sequence that has started, of a tween already running by
// itself, and of a sequence to itself.
TEST_F(SequenceFixture, RefusesToChangeOncePlayingAndReportsIt) {
    Tween playing = tweens.DoLocalMoveX(T(), 10.f, 1.f);
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(1.f);
    // These frames start both the tween and s; before them s could still be extended.
    Run(0.1);
    s.Append(tweens.DoScale(T(), 2.f, 1.f));
    Sequence fresh = tweens.CreateSequence();
    fresh.Append(playing);  // already running on its own
    fresh.Append(fresh);
    // The durations show that the refused tweens added no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.f);
    // Being refused does no harm to the tween, which goes on running outside any sequence.
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(playing.IsNested());
    EXPECT_NE(logText.find("built before it starts"), std::string::npos);
    EXPECT_NE(logText.find("already playing"), std::string::npos);
    EXPECT_NE(logText.find("not live"), std::string::npos);
}

// Once appended, a tween is driven by its sequence, so Kill and Pause on its own handle have no
// effect. Killing the sequence ends the child too.
TEST_F(SequenceFixture, NestedTweensIgnoreTheirOwnControls) {
    Tween child = tweens.DoLocalMoveX(T(), 10.f, 1.f).SetEase(Ease::Linear);
    Sequence s = tweens.CreateSequence();
    s.Append(child);
    EXPECT_TRUE(child.IsNested());
    child.Kill();
    child.Pause();
    Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}
