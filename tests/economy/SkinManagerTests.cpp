/*
 * Tests the store-backed SkinManager and the WalkingLantern, a light that hops over tiles before
 * it reveals a prize. The skin tests write through the manager or straight into the preferences,
 * then read back through the other side or through a fresh manager. The lantern tests need no
 * store: they hand Start a list of tiles and a picking function, drive time with Update and record
 * the onLight and onReveal callbacks. Both callbacks are set before Start, because Start itself
 * may already reveal.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../foundation/clock/ClockFixture.h"
#include "economy/garage/SkinManager.h"
#include "economy/home/WalkingLantern.h"
#include "gameplay/support/GameGlobal.h"

namespace carline::test {
namespace {

class SkinManagerTest : public ClockTest {
  protected:
    // Fetches the instance at each call, so that a test goes on with the new manager after
    // Relaunch instead of a reference taken before it.
    SkinManager& Skins() { return SkinManager::Instance(); }
    // A relaunch: the manager starts afresh over the same store.
    void Relaunch() { SkinManager::ResetInstance(); }
};

TEST_F(SkinManagerTest, FreshInstallOwnsAndWearsSkinOneAtTheFirstPrice) {
    EXPECT_EQ(Skins().GetCurrentSkinId(), 1);
    EXPECT_TRUE(Skins().GetSkinTheIsUnlocked(1));
    for (int id = 2; id <= GameGlobal::CarSkinTotalCount; ++id)
        EXPECT_FALSE(Skins().GetSkinTheIsUnlocked(id)) << id;
    EXPECT_EQ(Skins().LockedSkins(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Skins().GetGaragePrice(), 500);
}

TEST_F(SkinManagerTest, OwnedEquippedAndPriceSurviveARelaunch) {
    Skins().UnlockSkin(4);
    Skins().SetCurrentSkinId(4);
    Skins().SetGaragePrice(1500);
    Relaunch();
    // The order of these three reads matters. CurrentSkinId gives only the cached value, and
    // GetCurrentSkinId reads the store and fills that cache; called first, it would make this line
    // see 4.
    EXPECT_EQ(Skins().CurrentSkinId(), 1) << "the cache starts at 1 until the store is read";
    EXPECT_EQ(Skins().GetCurrentSkinId(), 4);
    EXPECT_EQ(Skins().CurrentSkinId(), 4);
    EXPECT_TRUE(Skins().GetSkinTheIsUnlocked(4));
    // Nine skins less the owned 1 and 4 leave seven.
    EXPECT_EQ(Skins().LockedSkins().size(), 7u);
    EXPECT_EQ(Skins().GetGaragePrice(), 1500);
    EXPECT_EQ(prefs->GetInt("Skin_Unlocked_4"), 1);
    EXPECT_EQ(prefs->GetInt("Skin_CurrentSkinId"), 4);
}

TEST_F(SkinManagerTest, IdsOutsideTheNineAreNeverStoredNorOwned) {
    // 0 and 10 lie directly beside the valid range of 1 to 9, so a bound that is off by one shows
    // here.
    for (int id : {0, -1, 10, 99}) {
        Skins().UnlockSkin(id);
        Skins().SetCurrentSkinId(id);
        EXPECT_FALSE(Skins().GetSkinTheIsUnlocked(id)) << id;
        EXPECT_FALSE(prefs->HasKey("Skin_Unlocked_" + std::to_string(id))) << id;
    }
    EXPECT_FALSE(prefs->HasKey("Skin_CurrentSkinId"));
    EXPECT_EQ(Skins().GetCurrentSkinId(), 1);
}

TEST_F(SkinManagerTest, ADamagedEquippedValueFallsBackToSkinOne) {
    // Otherwise the level would look for "Cars/C_42/..." and have no colour cars.
    prefs->SetInt("Skin_CurrentSkinId", 42);
    EXPECT_EQ(Skins().GetCurrentSkinId(), 1);
    prefs->SetInt("Skin_CurrentSkinId", 0);
    EXPECT_EQ(Skins().GetCurrentSkinId(), 1);
}

// A run of the highlight over `tiles` at 60 frames a second.
struct LanternRun {
    std::vector<int> lit;
    std::vector<int> revealed;
    int frames = 0;
    int litAtEnd = -1;
};

LanternRun RunLantern(std::vector<int> tiles, unsigned seed) {
    LanternRun run;
    WalkingLantern lantern;
    lantern.onLight = [&](int tile) { run.lit.push_back(tile); };
    lantern.onReveal = [&](int tile) { run.revealed.push_back(tile); };
    unsigned state = seed;
    auto pick = [&state](int count) {
        // A linear congruential step; unsigned overflow wraps by definition, so a seed gives the
        // same picks on every run. The result is taken from the upper bits because the low bits of
        // such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(count));
    };
    EXPECT_TRUE(lantern.Start(std::move(tiles), pick));
    // The cap of 1000 frames, over 16 seconds, ends the loop if the lantern never stops; a normal
    // run takes less than 3.
    while (lantern.Running() && run.frames < 1000) {
        lantern.Update(1.f / 60.f);
        ++run.frames;
    }
    run.litAtEnd = lantern.Lit();
    return run;
}

TEST(WalkingLanternTest, TwentySlowingHighlightsEndOnThePrize) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        const LanternRun run = RunLantern({0, 2, 3, 5, 8}, seed);
        ASSERT_EQ(run.lit.size(), 20u) << seed;
        ASSERT_EQ(run.revealed.size(), 1u) << seed;
        EXPECT_EQ(run.lit.back(), run.revealed[0]) << "the prize is lit last";
        EXPECT_EQ(run.litAtEnd, run.revealed[0]);
        const std::set<int> allowed{0, 2, 3, 5, 8};
        for (size_t i = 0; i < run.lit.size(); ++i) {
            EXPECT_TRUE(allowed.count(run.lit[i])) << "only locked tiles are lit";
            // The last highlight is left out of this check: it has to land on the prize, even if
            // the light already stands there.
            if (i > 0 && i + 1 < run.lit.size()) {
                EXPECT_NE(run.lit[i], run.lit[i - 1]) << "the light moves on";
            }
        }
        // 0.05 + 0.06 + ... + 0.23 s, each highlight overshooting by less than a frame.
        const float seconds = run.frames / 60.f;
        // Twenty highlights have nineteen waits between them, averaging 0.14 s, which makes 2.66
        // s. A wait can end only on a frame, so each may add up to 1/60 s, about 2.98 s at most.
        // The 1e-3 allows for float rounding.
        EXPECT_GE(seconds, 2.66f - 1e-3f) << seed;
        EXPECT_LE(seconds, 2.66f + 19.f / 60.f) << seed;
    }
}

TEST(WalkingLanternTest, TheLastLockedTileIsRevealedAtOnce) {
    WalkingLantern lantern;
    int lit = 0;
    std::vector<int> revealed;
    lantern.onLight = [&](int) { ++lit; };
    lantern.onReveal = [&](int tile) { revealed.push_back(tile); };
    // A single tile leaves nothing to walk over: Start returns true, yet the reveal has happened
    // inside the call and no Update is needed.
    ASSERT_TRUE(lantern.Start({6}, [](int) { return 0; }));
    EXPECT_FALSE(lantern.Running());
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(revealed, std::vector<int>{6});
}

TEST(WalkingLanternTest, NoRunWithoutTilesOrWhileOneIsGoing) {
    WalkingLantern lantern;
    EXPECT_FALSE(lantern.Start({}, [](int) { return 0; }));
    ASSERT_TRUE(lantern.Start({1, 2}, [](int) { return 0; }));
    EXPECT_TRUE(lantern.Running());
    EXPECT_FALSE(lantern.Start({3, 4}, [](int) { return 0; }));
    // The pick of index 0 from {1, 2} gives 1, known before the first Update. Had the refused
    // Start replaced the tiles, this would be 3.
    EXPECT_EQ(lantern.Winner(), 1);
}

}  // namespace
}  // namespace carline::test
