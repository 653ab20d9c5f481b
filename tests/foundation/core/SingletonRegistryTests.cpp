#include "../clock/ClockFixture.h"
#include "foundation/core/ComponentSingleton.h"
#include "foundation/core/GameSingletons.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Component.h"

namespace carline::test {

namespace {

class LaterService : public Singleton<LaterService> {
  public:
    int value = 0;
};

// Made before LaterService, so it is reset after it; its destructor reaches
// for LaterService again, as a manager's tear-down may.
class EarlierService : public Singleton<EarlierService> {
  public:
    ~EarlierService() { LaterService::Instance().value = 9; }
    int value = 0;
};

class ProbeScreen : public platform::Component, public ComponentSingleton<ProbeScreen> {
  public:
    bool claimed = false;
    void Awake() override { claimed = Claim(*this); }
};

}  // namespace

// No list names these classes: each registered itself when made, and a
// singleton made again during the reset is thrown away as well.
TEST(SingletonRegistryTest, ResetThrowsAwayEverySingletonMadeSoFar) {
    EarlierService::Instance().value = 1;
    LaterService::Instance().value = 2;
    ResetGameSingletons();
    EXPECT_FALSE(EarlierService::HasInstance());
    EXPECT_FALSE(LaterService::HasInstance()) << "made again by a destructor and kept";
    EXPECT_EQ(EarlierService::Instance().value, 0);
    ResetGameSingletons();
}

using ComponentSingletonTest = ClockTest;

// One live instance at a time; the slot follows the component's life even
// when nobody releases it, and a registry reset forgets it.
TEST_F(ComponentSingletonTest, OneLiveInstanceAndNoDanglingOne) {
    auto& scene = engine->ActiveScene();
    auto& first = scene.CreateObject("First").AddComponent<ProbeScreen>();
    auto& second = scene.CreateObject("Second").AddComponent<ProbeScreen>();
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    EXPECT_EQ(ProbeScreen::TryInstance(), &first);

    scene.Destroy(first.GetGameObject());
    engine->RunFrames(1);
    EXPECT_EQ(ProbeScreen::TryInstance(), nullptr) << "the freed component is still the instance";

    auto& third = scene.CreateObject("Third").AddComponent<ProbeScreen>();
    EXPECT_TRUE(third.claimed);
    ResetGameSingletons();
    EXPECT_FALSE(ProbeScreen::HasInstance());
}

}  // namespace carline::test
