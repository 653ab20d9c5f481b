/*
 * Checks which managers the Instance() calls reach while a LevelSession comes and goes. A live
 * session puts its own managers in place of the resting ones, and its end brings the resting ones
 * back, so the tests steer everything by scope. Pickups are announced on the LevelEvents bus, and
 * the level manager of the live session counts them.
 */
#include "LevelCoreFixture.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelSession.h"
#include "gameplay/map/Currency.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace carline::test {

class LevelSessionTest : public LevelCoreTest {
  protected:
    Currency& Pickup(ECurrencyType type) {
        auto& go = engine->ActiveScene().CreateObject("Pickup");
        auto& pickup = go.AddComponent<Currency>();
        pickup.SetType(type);
        return pickup;
    }
};

TEST_F(LevelSessionTest, ManagersReachTheLiveSessionAndTheRestingOneAfterIt) {
    // Taken before a session exists, so the address is that of the resting manager to compare with
    // later.
    LevelManager& resting = LevelManager::Instance();
    {
        LevelSession session;
        EXPECT_EQ(&LevelSession::Current(), &session);
        EXPECT_EQ(&LevelManager::Instance(), &session.Level());
        EXPECT_EQ(&GasManager::Instance(), &session.Fuel());
        EXPECT_EQ(&TimerManager::Instance(), &session.Timers());
        EXPECT_NE(&LevelManager::Instance(), &resting);

        // A second session while one is live does not take the level over.
        LevelSession other;
        EXPECT_EQ(&LevelManager::Instance(), &session.Level());
    }
    EXPECT_EQ(&LevelManager::Instance(), &resting);
}

TEST_F(LevelSessionTest, PickUpsReportedOnTheBusCountInTheLiveSessionOnly) {
    LevelManager& resting = LevelManager::Instance();
    LevelSession session;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::PickupCollected, &Pickup(ECurrencyType::ect_coin));
    LevelEvents::Instance().NotifyEvent(ELevelEvent::PickupCollected, &Pickup(ECurrencyType::ect_key));
    EXPECT_EQ(session.Level().CoinsCollected(), 1);
    EXPECT_EQ(session.Level().KeysCollected(), 1);
    EXPECT_EQ(resting.CoinsCollected(), 0);
    EXPECT_EQ(resting.KeysCollected(), 0);
}

TEST_F(LevelSessionTest, AGameResetGivesTheSessionFreshManagersThatStillHear) {
    LevelSession session;
    session.Level().SetCoinsCollected(4);
    ResetGameSingletons();
    // Level() is asked again after the reset, since the session now has new managers; a reference
    // taken earlier would belong to the old one.
    EXPECT_EQ(session.Level().CoinsCollected(), 0);
    LevelEvents::Instance().NotifyEvent(ELevelEvent::PickupCollected, &Pickup(ECurrencyType::ect_coin));
    EXPECT_EQ(session.Level().CoinsCollected(), 1);
}

}  // namespace carline::test
