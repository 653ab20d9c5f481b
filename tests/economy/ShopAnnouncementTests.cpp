/*
 * Checks how a request for the shop travels over the GameEvent bus. ShopManager announces an
 * opening or a refusal there, and EconomyScreens::Install adds the listeners that answer such
 * events. The first fixture puts listeners of its own on the bus and records what reaches them;
 * the other tests count listeners per event after one or more installs. The counts are absolute,
 * so they hold only while the bus starts each test without listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/clock/ClockFixture.h"
#include "economy/items/EconomyScreens.h"
#include "economy/shop/ShopManager.h"
#include "foundation/core/GameEvent.h"

namespace carline::test {
namespace {

class ShopAnnouncementTest : public ClockTest {
  protected:
    void SetUp() override {
        ClockTest::SetUp();
        GameEvent& bus = GameEvent::Instance();
        // Both listeners capture the fixture, so they must not be called once it is gone.
        bus.AddEvent(GameEventName::ShopOpened, [this] { ++opened; });
        bus.AddEvent(GameEventName::ShopRefused, [this](const std::string& why) { refusals.push_back(why); });
    }
    int opened = 0;
    std::vector<std::string> refusals;
};

TEST_F(ShopAnnouncementTest, ALockedShopAnnouncesARefusalAndNoOpening) {
    ShopManager::Instance().ShowShopDialog();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "The shop is not open yet.");
    // A refused request is counted too, so this number is not the number of openings.
    EXPECT_EQ(ShopManager::Instance().mShopRequests, 1);
}

using EconomyScreensTest = ClockTest;

// A second subscription would open two shop dialogs per request.
TEST_F(EconomyScreensTest, SubscribeOncePerBus) {
    GameEvent& bus = GameEvent::Instance();
    EconomyScreens::Install();
    EconomyScreens::Install();
    // Listeners are counted by number of parameters as well as by name: ShopOpened carries
    // nothing, ShopRefused carries its reason.
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_0_PARAM, GameEventName::ShopOpened), 1u);
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_1_PARAM, GameEventName::ShopRefused), 1u);
}

// Another listener on the shop's events is not a subscription of the screens.
TEST_F(EconomyScreensTest, SubscribesBesideOtherListeners) {
    GameEvent& bus = GameEvent::Instance();
    bus.AddEvent(GameEventName::ShopOpened, [] {});
    EconomyScreens::Install();
    // One from the test and one from the screens. An Install that only asked whether the event had
    // a listener would stop at 1.
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_0_PARAM, GameEventName::ShopOpened), 2u);
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_1_PARAM, GameEventName::ShopRefused), 1u);
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_1_PARAM, GameEventName::RewardsArriving), 1u);
    EconomyScreens::Install();
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_0_PARAM, GameEventName::ShopOpened), 2u);
}

// What the screens added to a bus that is gone says nothing of a new one.
TEST_F(EconomyScreensTest, SubscribesAgainOnAClearedBus) {
    GameEvent& bus = GameEvent::Instance();
    EconomyScreens::Install();
    bus.Clear();
    EconomyScreens::Install();
    // A lasting "already installed" flag would leave 0 here, because Clear took the first
    // subscription away.
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_0_PARAM, GameEventName::ShopOpened), 1u);
    EXPECT_EQ(bus.ListenerCount(GameEvent::Constant::EVENT_1_PARAM, GameEventName::RewardsArriving), 1u);
}

}  // namespace
}  // namespace carline::test
