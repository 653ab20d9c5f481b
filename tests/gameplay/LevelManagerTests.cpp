/*
 * Tests LevelManager without a real level: the private assets folder starts with just two tables,
 * so a test writes the guide, line and effect files it needs and calls the manager directly.
 * Effects of a call are read from the manager, the HUD, the preferences, the item stock and the
 * collected log lines. Delayed work hangs on TimerManager and moves only when a test calls
 * TickTimers, which is why the tests can stop just before and just after a deadline. Guide paths
 * run through several tests, since their length sets both the star grade and the fuel budget.
 */
#include "../services/SentAnalytics.h"
#include "LevelCoreFixture.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/car/ShakeCamera.h"
#include "gameplay/car/ULine.h"
#include "gameplay/map/Currency.h"
#include "level_ui/UIHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AnalyticsConsent.h"

namespace carline::test {

class LevelManagerTest : public LevelCoreTest {
  protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        // Added after the base SetUp, which makes the engine and its scene. The scene owns the
        // HUD, and the pointer is only borrowed.
        hud = &engine->ActiveScene().CreateObject("UIHud").AddComponent<UIHud>();
    }
    LevelManager& LM() { return LevelManager::Instance(); }
    UIHud* hud = nullptr;
};

// Levels 1 and 200 use the map of their own number. Above 200 a map numbered 50 or higher is drawn
// and stored under the level's key, so asking again gives the same map.
TEST_F(LevelManagerTest, LevelsAboveTheAuthoredCountKeepTheirDrawnMap) {
    EXPECT_EQ(LM().MapNumberForLevel(1), 1);
    EXPECT_EQ(LM().MapNumberForLevel(200), 200);
    auto& prefs = GameServices::Prefs();
    for (int level : {201, 202, 350}) {
        const int map = LM().MapNumberForLevel(level);
        EXPECT_GE(map, 50);
        EXPECT_LT(map, 200);
        EXPECT_EQ(prefs.GetInt("LevelRandom_" + std::to_string(level)), map);
        EXPECT_EQ(LM().MapNumberForLevel(level), map);
    }
    // A valid stored number is used as it stands, which shows that the preference decides and not
    // a value remembered from the draw above.
    prefs.SetInt("LevelRandom_201", 120);
    EXPECT_EQ(LM().MapNumberForLevel(201), 120);
    // Anything but an authored map is drawn again and stored, or the level could never be built.
    for (int stored : {-3, 0, 201, 9999}) {
        prefs.SetInt("LevelRandom_201", stored);
        const int redrawn = LM().MapNumberForLevel(201);
        EXPECT_GE(redrawn, 50) << stored;
        EXPECT_LE(redrawn, 200) << stored;
        EXPECT_EQ(prefs.GetInt("LevelRandom_201"), redrawn) << stored;
    }
}

TEST_F(LevelManagerTest, GradeAgainstTheGuideLength) {
    auto& gas = GasManager::Instance();
    // The limits are multiples of the guide length: for 30, three stars below 1.3 times (39) and
    // two up to and including 1.8 times (54). So 38.9 gives 3, 39 gives 2, 54 still gives 2 and
    // 54.1 gives 1.
    gas.mTipsLength = 30.f;
    const struct {
        float length;
        int stars;
    } withGuide[] = {{0.f, 3}, {38.9f, 3}, {39.f, 2}, {54.f, 2}, {54.1f, 1}};
    for (auto& c : withGuide)
        EXPECT_EQ(LM().GetClearanceStar(c.length), c.stars) << c.length;
    // Without a guide both limits are zero. A length of 0 is not below the first but does not
    // exceed the second, so it gets two stars, and anything drawn gets one.
    gas.mTipsLength = 0.f;
    EXPECT_EQ(LM().GetClearanceStar(0.f), 2);
    EXPECT_EQ(LM().GetClearanceStar(0.1f), 1);
}

TEST_F(LevelManagerTest, GuideFileSetsLengthsLinesAndFuelBudget) {
    // Red is 10 long and blue 12 + 8 = 20. Yellow has a single point and so no length. The second
    // excavator path runs 3 up and 4 along, which makes 5, so height counts towards the length.
    WriteAsset("MapGuidePaths/MGP_7.json", R"({
        "PositionsRed": [{"X":0,"Y":2,"Z":0},{"X":10,"Y":2,"Z":0}],
        "PositionsBlue": [{"X":0,"Y":0,"Z":0},{"X":0,"Y":0,"Z":12},{"X":0,"Y":0,"Z":20}],
        "PositionsYellow": [{"X":5,"Y":0,"Z":5}],
        "PositionsExcavator": [[{"X":1,"Y":0,"Z":1}], [{"X":0,"Y":0,"Z":0},{"X":0,"Y":3,"Z":4}]]
    })");
    for (const char* line :
         {"Line/Line_R", "Line/Line_Y", "Line/Line_G", "Line/Line_B", "Line/Line_Excavator"})
        WriteAsset(std::string(line) + ".prefab.json", R"({"name":"Line"})");

    LM().LoadMapGuidePaths(7);
    EXPECT_FLOAT_EQ(LM().GetMapGuidePathsLength(), 35.f);  // 10 + 20 + excavator 5; one-point paths add 0
    LM().GetFullLength();
    EXPECT_FLOAT_EQ(LM().FullLength(), 30.f);  // excavator paths not counted
    EXPECT_TRUE(LM().RedGuideLine());
    EXPECT_TRUE(LM().BlueGuideLine());
    EXPECT_FALSE(LM().YellowGuideLine());
    ASSERT_TRUE(LM().ExcavatorGuideLines());
    // The one-point excavator path gets no line. The number in the name below is the path's place
    // in the file counted from 1, so the one line made is called 2.
    ASSERT_EQ(LM().ExcavatorGuideLines()->size(), 1u);
    EXPECT_EQ((*LM().ExcavatorGuideLines())[0]->GetGameObject().Name(), "GPLine_Excavator2_Line");
    EXPECT_FALSE(LM().IsHaveGPLineR());
    // Loading creates the line objects empty; ShowMapGuidePaths fills in the points.
    EXPECT_EQ(LM().RedGuideLine()->PointCount(), 0);

    LM().ShowMapGuidePaths();
    EXPECT_TRUE(LM().IsTips());
    EXPECT_TRUE(LM().IsVideo());
    ASSERT_EQ(LM().RedGuideLine()->PointCount(), 2);
    // The height in the file is replaced when drawing: red lies 0.8 above the line height, blue
    // 0.6, and the excavator exactly on it, although its point has Y 3 in the file.
    EXPECT_FLOAT_EQ(LM().RedGuideLine()->Point(1).y, GameGlobal::LineHeight + 0.8f);
    EXPECT_FLOAT_EQ(LM().BlueGuideLine()->Point(0).y, GameGlobal::LineHeight + 0.6f);
    const glm::vec3 exc = (*LM().ExcavatorGuideLines())[0]->Point(1);
    EXPECT_EQ(exc, glm::vec3(0.f, GameGlobal::LineHeight, 4.f));

    auto& gas = GasManager::Instance();
    // The budget uses the length with excavator paths, 35 and not 30. Level 100 gets five times
    // that, 175; level 101 starts with 1.3 times, 45.5.
    gas.EnterLevelSetGas(100);
    EXPECT_FLOAT_EQ(gas.mTotalLength, 175.f);
    EXPECT_FLOAT_EQ(gas.mTipsLength, 35.f);
    gas.EnterLevelSetGas(101);
    EXPECT_FLOAT_EQ(gas.mCurrentLength, 35.f * 1.3f);

    LM().DestroyMapGuidePaths();
    EXPECT_FALSE(LM().IsTips());
    EXPECT_FLOAT_EQ(LM().GetMapGuidePathsLength(), 0.f);
    // The object is looked up after a full frame, so a removal put off until the frame's end has
    // been carried out too.
    engine->Tick();
    EXPECT_EQ(engine->ActiveScene().Find("GPLine_Red_Line"), nullptr);
}

TEST_F(LevelManagerTest, FirstMapHasTheDemonstrationLineAndNoFileMeansNoGuide) {
    WriteAsset("Line/Line_R.prefab.json", R"({"name":"Line"})");
    WriteAsset("MapGuidePaths/MGP_1.json", R"({"PositionsRed": [{"X":0,"Y":0,"Z":0},{"X":3,"Y":0,"Z":4}]})");
    LM().LoadMapGuidePaths(1);
    ASSERT_TRUE(LM().IsHaveGPLineR());
    LM().SetGPLineRPosition({1.f, 2.f, 3.f});
    // Despite its name the call appends a point and does not move the line: two calls give two
    // points.
    LM().SetGPLineRPosition({4.f, 2.f, 3.f});
    EXPECT_EQ(LM().GPLineR()->PointCount(), 2);
    LM().ClearGPLineRPositions();
    EXPECT_EQ(LM().GPLineR()->PointCount(), 0);

    // Loading a map without a file also clears what the load before left behind, so map 1's guide
    // and demonstration line are gone.
    LM().LoadMapGuidePaths(9);  // no such file
    EXPECT_FALSE(LM().MapGuidePath());
    EXPECT_FALSE(LM().IsHaveGPLineR());
    EXPECT_FLOAT_EQ(LM().GetMapGuidePathsLength(), 0.f);
}

TEST_F(LevelManagerTest, VictoryIsDeclaredOnceAndPaysOutAfterSixTenths) {
    GameFlowManager::SetEnterLevel(12);
    LM().BeginLevel(12);
    LM().SetCoinsCollected(4);
    InputManager::Instance().SetAction(true);
    LM().Victory(true);
    LM().Victory(true);  // a second car parking in the same frame
    EXPECT_TRUE(LM().IsVictory());
    EXPECT_FALSE(InputManager::Instance().IsActive());
    EXPECT_TRUE(hud->mMaskOpen);
    // Input and mask change at once, but the payout waits: 0.5 seconds is too early, and another
    // 0.1 reaches the 0.6.
    TickTimers(1, 0.5f);
    EXPECT_EQ(GameFlowManager::VictoryCount(), 0);
    TickTimers(1, 0.1f);
    EXPECT_EQ(GameFlowManager::VictoryCount(), 1);
    // Still ignored after the payout. The ticks add up to a full second, long enough for a second
    // payout to show if one had been started.
    LM().Victory(true);
    TickTimers(10, 0.1f);
    EXPECT_EQ(GameFlowManager::VictoryCount(), 1);

    const auto& result = *GameFlowManager::LastVictory();
    EXPECT_EQ(result.level, 12);
    EXPECT_EQ(result.gold, 4);
    EXPECT_EQ(result.gas, "0m");
    EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Gold), 4);
    EXPECT_EQ(PlayerHelper::GetMaxPassLevel(), 12);
    EXPECT_EQ(CountLogs("items: gained Gold by Victory: 0 + 4"), 1);
}

// The chest is due when owned and collected keys together reach 3, so 1 + 2 and 3 + 1 qualify and
// 2 + 0 does not. The stock ends at 3 in the last case, not 4, while the result still reports the
// one key collected.
TEST_F(LevelManagerTest, KeyChestDecidedByKeysOwnedPlusCollected) {
    const struct {
        int owned, collected;
        bool chest;
        int keysAfter;
    } cases[] = {{1, 2, true, 3}, {2, 0, false, 2}, {0, 2, false, 2}, {3, 1, true, 3}};
    for (auto& c : cases) {
        // A win is declared once per level, so the singletons start over for each case; the log is
        // emptied because the chest is counted from it.
        ResetGameSingletons();
        logs.clear();
        ItemManager::Instance().SetNum(ItemID::Key, c.owned);
        LM().SetKeysCollected(c.collected);
        LM().Victory(false);
        TickTimers(1, 0.6f);
        // No dialog can open in this bare setup, so the logged failure is the sign that the chest
        // was chosen.
        EXPECT_EQ(CountLogs("the key chest dialog did not open") == 1, c.chest)
            << c.owned << "+" << c.collected;
        EXPECT_EQ(ItemManager::Instance().GetNum(ItemID::Key), c.keysAfter);
        EXPECT_EQ(GameFlowManager::VictoryCount(), 1);
        EXPECT_EQ(GameFlowManager::LastVictory()->key, c.collected);
    }
}

TEST_F(LevelManagerTest, PickUpsCountOnlyForTheCurrentAttempt) {
    WriteAsset("Effect/Prefabs_3d/3D_04_Eat_key.prefab.json", R"({"name":"EatKey"})");
    ItemManager::Instance().SetNum(ItemID::Key, 1);
    hud->SetKey(1);
    auto& keyObj = engine->ActiveScene().CreateObject("Key");
    auto& key = keyObj.AddComponent<Currency>();
    key.SetType(ECurrencyType::ect_key);
    keyObj.GetTransform().SetPosition({3.f, 2.f, 4.f});

    LM().GetSbCurrency(key);
    EXPECT_EQ(LM().KeysCollected(), 1);
    EXPECT_EQ(LM().CoinsCollected(), 0);
    EXPECT_FALSE(keyObj.ActiveSelf());
    // The HUD shows owned plus collected keys, 1 + 1. Reset drops the collected one and brings it
    // back to 1.
    EXPECT_EQ(hud->mKey, 2);
    ASSERT_EQ(UEffectManager::Instance().mEffectList.size(), 1u);
    EXPECT_EQ(UEffectManager::Instance().mEffectList[0]->GetTransform().Position(), glm::vec3(3.f, 2.f, 4.f));

    hud->ShowBtnReset();
    LM().Reset();
    EXPECT_EQ(LM().KeysCollected(), 0);
    EXPECT_EQ(hud->mKey, 1);
    EXPECT_FALSE(hud->mBtnResetShown);
    TickTimers(1, 3.f);
    EXPECT_TRUE(UEffectManager::Instance().mEffectList.empty());
}

TEST_F(LevelManagerTest, CrashAtTheSamePointWithinTwoTenthsPlaysOnce) {
    WriteAsset("Effect/Prefabs_3d/3D_02_Car_collision.prefab.json", R"({"name":"Crash"})");
    auto& rig = engine->ActiveScene().CreateObject("Rig");
    auto& shake = rig.AddComponent<ShakeCamera>();
    const glm::vec3 p(1.f, 2.2f, 5.f);
    LM().ProduceCollisionEffect(p);
    // Dropped as a repeat: one effect, and one haptic pulse below.
    LM().ProduceCollisionEffect(p);
    auto& effects = UEffectManager::Instance().mEffectList;
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetTransform().Position(), glm::vec3(1.f, 3.f, 5.f));
    EXPECT_TRUE(shake.isshakeCamera);
    EXPECT_EQ(CountLogs("haptics: pulse light"), 1);
    LM().ProduceCollisionEffect({2.f, 2.2f, 5.f});  // another point still plays
    EXPECT_EQ(effects.size(), 2u);
    // After 0.2 seconds the remembered points are forgotten, so the same point plays again. The
    // earlier effects are still in the list, hence three.
    TickTimers(1, 0.2f);
    EXPECT_TRUE(LM().CollisionEffectPoints().empty());
    LM().ProduceCollisionEffect(p);
    EXPECT_EQ(effects.size(), 3u);
}

TEST_F(LevelManagerTest, MapErrorsAreLoggedAndLeaveStateAlone) {
    LM().DestroyLevelMap();
    EXPECT_EQ(CountLogs("level: no map is built; there is nothing to remove"), 1);
    LM().CreateLevelMap(999);  // no such map
    EXPECT_EQ(LM().Map(), nullptr);
    LM().CreateOperableCar();
    EXPECT_TRUE(LM().CarList().empty());
}

// The skin number selects the folder for the red and green cars. White and the excavator ignore
// it, and grey has no car model, which is reported as an empty path.
TEST_F(LevelManagerTest, CarModelsByColourAndSkin) {
    EXPECT_EQ(LevelManager::CarResource(EColorType::ect_red, 3), "Cars/C_3/Car_R");
    EXPECT_EQ(LevelManager::CarResource(EColorType::ect_green, 1), "Cars/C_1/Car_G");
    EXPECT_EQ(LevelManager::CarResource(EColorType::ect_white, 3), "Cars/Special/Car_White");
    EXPECT_EQ(LevelManager::CarResource(EColorType::ect_excavator, 3), "Cars/Special/Car_Excavator");
    EXPECT_EQ(LevelManager::CarResource(EColorType::ect_grey, 1), "");
}

TEST_F(LevelManagerTest, LevelClickIsReportedOncePerLevel) {
    AnalyticsConsent::Set(true);
    LM().SetLevelClick();
    LM().SetLevelClick();
    EXPECT_EQ(CountSentAnalytics(*engine, "TK Level_Click"), 1);
    // Starting the level's statistics afresh allows the next click to be reported, so the total
    // becomes 2.
    LM().InitStatisticalContent();
    LM().SetLevelClick();
    EXPECT_EQ(CountSentAnalytics(*engine, "TK Level_Click"), 2);
}

}  // namespace carline::test
