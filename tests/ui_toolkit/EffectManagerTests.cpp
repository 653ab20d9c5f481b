/*
 * Checks how the effect manager lends out, retires and reuses effect instances while a level is
 * running. Showing an effect takes an idle instance of the asset or loads a new one, and when its
 * time is up the instance is hidden and kept for the next request. The tests tell reuse from
 * loading by the load counter, and use waits to carry effects past their lifetimes.
 */
#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui_toolkit/EffectManager.h"

namespace carline::test {
namespace {

// The effect player on the running game, with the game's effect resources.
class EffectManagerTest : public AutomationTest {
  public:
    void SetUp() override {
        AutomationTest::SetUp();
        Ok({{"cmd", "level"}, {"n", 1}});
    }
    static EffectManager& Effects() { return EffectManager::Instance(); }
    void Seconds(float s) { Ok({{"cmd", "wait"}, {"seconds", s}}); }
    static constexpr const char* kAsset = "FlyGold";
};

TEST_F(EffectManagerTest, AnExpiredEffectIsReusedAndALiveOneIsNot) {
    EffectManager& fx = Effects();
    // Loads are compared with this starting value, as the running game may already have loaded
    // effects through the same manager.
    const int loads = fx.LoadCount();
    platform::Transform* first = fx.ShowEffect(kAsset, 2.f, glm::vec3(1.f, 2.f, 3.f));
    ASSERT_NE(first, nullptr);
    platform::GameObject* object = &first->Owner();
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 1);

    // Asked again while the first still shows: a second instance.
    platform::Transform* second = fx.ShowEffect(kAsset, 0.5f, glm::vec3(0.f));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(&second->Owner(), object);
    EXPECT_EQ(fx.LoadCount(), loads + 2);
    // With 2 s and 0.5 s both running, the wait time is that of the effect that lasts longest.
    EXPECT_NEAR(fx.GetEffectWaitTime(kAsset), 2.f, 1e-4f);

    Seconds(1.f);
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 1) << "the short one has expired";
    EXPECT_FALSE(second->Owner().ActiveInHierarchy()) << "an expired effect waits hidden";
    // That makes 2.2 s in all, past the first effect's 2 s, so both instances are now idle.
    Seconds(1.2f);
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 0);
    EXPECT_FLOAT_EQ(fx.GetEffectWaitTime(kAsset), 0.f);

    platform::Transform* again = fx.ShowEffect(kAsset, 1.f, glm::vec3(4.f, 5.f, 6.f), "Again", nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(fx.LoadCount(), loads + 2) << "taken from the idle ones, not loaded";
    // Either idle instance will do; the test leaves open which one is handed out first.
    EXPECT_TRUE(&again->Owner() == object || &again->Owner() == &second->Owner());
    EXPECT_EQ(again->Owner().Name(), "Again");
    EXPECT_TRUE(again->Owner().ActiveInHierarchy());
    EXPECT_EQ(again->Position(), glm::vec3(4.f, 5.f, 6.f));
}

TEST_F(EffectManagerTest, IdleEffectOfAGoneObjectIsSkippedAndClearRetiresAll) {
    EffectManager& fx = Effects();
    platform::GameObject& parent = host->GetEngine().ActiveScene().CreateObject("Layer");
    platform::Transform* shown = fx.ShowEffect(kAsset, 0.2f, glm::vec3(0.f), &parent);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Owner().Parent(), &parent);
    Seconds(0.5f);
    ASSERT_EQ(fx.QueryEffectCount(kAsset), 0);
    // The idle instance dies with something else (here: by hand).
    platform::Engine::Destroy(shown->Owner());
    // Destroying takes effect by the next frame, so one is run before asking again. The pointer in
    // shown must not be used from here on.
    Step1();
    const int loads = fx.LoadCount();
    ASSERT_NE(fx.ShowEffect(kAsset, 5.f, glm::vec3(0.f)), nullptr);
    // The idle entry now refers to a destroyed object and has to be passed over, so the request
    // costs one new load.
    EXPECT_EQ(fx.LoadCount(), loads + 1);

    ASSERT_NE(fx.ShowEffect(kAsset, 5.f, glm::vec3(0.f)), nullptr);
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 2);
    // Both effects still have nearly 5 s to run, so the count can reach zero only because Clear()
    // retires live ones too.
    fx.Clear();
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 0);
    EXPECT_EQ(fx.ShowEffect("", 1.f, glm::vec3(0.f)), nullptr) << "no asset, no effect";
    EXPECT_EQ(fx.ShowEffect("NoSuchEffect", 1.f, glm::vec3(0.f)), nullptr);
}

TEST_F(EffectManagerTest, AMovingEffectArrivesOnTimeAndReportsItOnce) {
    EffectManager& fx = Effects();
    int arrived = 0;
    // The duration of 1 s is also the travel time. With linear easing over 10 units, x should be 5
    // after half a second, and the tolerance of 0.3 allows for a little under two frames of
    // movement.
    platform::Transform* moving = fx.ShowEffect(kAsset, 1.f, glm::vec3(0.f), glm::vec3(10.f, 0.f, 0.f),
                                                nullptr, platform::Ease::Linear, [&] { ++arrived; });
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->Position(), glm::vec3(0.f));
    Seconds(0.5f);
    EXPECT_NEAR(moving->Position().x, 5.f, 0.3f);
    EXPECT_EQ(arrived, 0);
    Seconds(0.6f);
    EXPECT_EQ(arrived, 1);
    // By now the effect has expired, but its instance is kept rather than destroyed, so its final
    // position can still be read.
    EXPECT_NEAR(moving->Position().x, 10.f, 1e-3f);
    // Another second shows that the arrival is not reported again once the effect has been
    // retired.
    Seconds(1.f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(fx.QueryEffectCount(kAsset), 0);
}

}  // namespace
}  // namespace carline::test
