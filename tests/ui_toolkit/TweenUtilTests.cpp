/*
 * Drives tween chains through a running engine and reads the transform back to see what they did.
 * Each test makes an object in the active scene, builds a chain on its transform, advances a
 * number of frames, then compares position, scale or direction with what the chain should have
 * produced by then. Callbacks capture locals of the test by reference, so those locals must
 * outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../foundation/clock/ClockFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "ui_toolkit/TweenUtil.h"

namespace carline::test {
namespace {

class TweenUtilTest : public ClockTest {
  public:
    platform::Transform& Make(const char* name = "Chained") {
        return engine->ActiveScene().CreateObject(name).GetTransform();
    }
    // Counts 60 frames to a second and rounds to the nearest: 0.25 s gives int(15.5) = 15 frames.
    void Seconds(float s) { engine->RunFrames(int(s * 60.f + 0.5f)); }
};

TEST_F(TweenUtilTest, ASequencePlaysItsLinksInOrderAndCompletesOnce) {
    platform::Transform& t = Make();
    std::vector<int> steps;
    int completed = 0;
    TweenUtil& chain = TweenUtil::SetTween(t)
                           .StartSequence()
                           .LocalMoveTo(glm::vec3(10.f, 0.f, 0.f), 0.5f)
                           .ScaleTo(glm::vec3(2.f), 0.5f)
                           .SetEase(platform::Ease::Linear)
                           .SetLoops(2)
                           .OnStepComplete([&] { steps.push_back(completed); });
    // Completion is attached apart from the other links, so the chain can be inspected right after
    // it.
    chain.OnComplete([&] { ++completed; });
    EXPECT_FALSE(chain.InSequence()) << "OnComplete ends the chain";
    EXPECT_FALSE(chain.CurrentSequence().IsActive());

    Seconds(0.25f);
    EXPECT_GT(t.LocalPosition().x, 1.f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f) << "the scale waits for the move";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10.f);
    EXPECT_GT(t.LocalScale().x, 1.1f);
    // This brings the total to 2.25 s, past two loops of 0.5 + 0.5 s each.
    Seconds(1.5f);
    // Each step stores the value of completed at that moment; a 1 in second place would mean
    // completion ran before the last step.
    EXPECT_EQ(steps, (std::vector<int>{0, 0})) << "one step per loop, before the completion";
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.f);
}

TEST_F(TweenUtilTest, WithoutASequenceLinksRunTogetherAndSettingsGoToTheLastOne) {
    platform::Transform& t = Make();
    TweenUtil& chain = TweenUtil::SetTween(t).LocalMoveTo(glm::vec3(0.f, 6.f, 0.f), 1.f);
    // The handle is taken now because the next link replaces the current tween.
    const platform::Tween move = chain.CurrentTween();
    chain.ScaleTo(glm::vec3(3.f), 0.5f).SetDelay(0.5f);
    EXPECT_FALSE(chain.CurrentTween() == move);
    EXPECT_FLOAT_EQ(move.Delay(), 0.f) << "the delay went to the scale only";
    // Still inside the 0.5 s delay, so only the move may have changed anything. The later check at
    // 1.1 s lies past both ends, which fall together at 1 s.
    Seconds(0.4f);
    EXPECT_GT(t.LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 6.f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 3.f);
}

TEST_F(TweenUtilTest, KillStopsTheTargetsTweensAndDestroyingKillsTheChain) {
    platform::Transform& t = Make();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(*engine);
    // Started directly on the system, not through the chain, to show that Kill reaches it too.
    tweens.DoLocalRotate(t, {0.f, 0.f, 90.f}, 1.f);
    TweenUtil::SetTween(t).StartSequence().LocalMoveX(5.f, 1.f).Kill();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.f);
    EXPECT_FALSE(tweens.IsTweening(t.Owner())) << "the target's own tweens stop too";

    platform::Transform& other = Make("Other");
    int completed = 0;
    TweenUtil::SetTween(other).LocalMoveX(5.f, 1.f).OnComplete([&] { ++completed; });
    platform::Engine::Destroy(other.Owner());
    // Longer than the 1 s tween, so a surviving one would have completed and raised the count.
    Seconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenUtilTest, SetTweenStartsAFreshChainOnTheSameComponent) {
    platform::Transform& t = Make();
    TweenUtil& first = TweenUtil::SetTween(t).StartSequence().LocalMoveX(1.f, 0.2f);
    TweenUtil& second = TweenUtil::SetTween(t);
    EXPECT_EQ(&first, &second);
    EXPECT_FALSE(second.InSequence());
    // Uses the other axis, so the old sequence and the new tween can be told apart at the end.
    second.LocalMoveY(2.f, 0.2f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f) << "the forgotten sequence still plays";
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 2.f);
}

TEST_F(TweenUtilTest, CountHandsOverEveryWholeNumberUpToTheEnd) {
    platform::Transform& t = Make();
    std::vector<int> seen;
    TweenUtil::SetTween(t).Count(3, 8, 0.5f, [&](int v) { seen.push_back(v); });
    Seconds(1.f);
    // Must be an ASSERT: front() and back() on an empty vector are undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 3);
    EXPECT_EQ(seen.back(), 8);
    // Five steps over 30 frames leave about six frames per number, so consecutive entries differ
    // by exactly one.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], seen[i - 1] + 1) << "linear over 30 frames: no number is skipped";
}

TEST_F(TweenUtilTest, ALookAtKeepsItsConstrainedAxisAndTakesOneSecond) {
    platform::Transform& t = Make();
    // The target lies up and to the side; with the height ignored, the direction becomes (1, 0,
    // 0). The checks expect the turn to be unfinished at 0.5 s despite the 0.1 passed here.
    TweenUtil::SetTween(t).LookAt({10.f, 10.f, 0.f}, 0.1f, TweenUtil::AxisConstraint::Y);
    Seconds(0.5f);
    const glm::vec3 halfway = t.Forward();
    Seconds(0.6f);
    const glm::vec3 forward = t.Forward();
    EXPECT_NEAR(forward.y, 0.f, 1e-4f) << "the object does not tilt up";
    EXPECT_NEAR(forward.x, 1.f, 1e-3f);
    EXPECT_LT(halfway.x, 0.99f) << "still turning after half a second";
}

}  // namespace
}  // namespace carline::test
