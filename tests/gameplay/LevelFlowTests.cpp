#include <gtest/gtest.h>
#include "foundation/core/GameSingletons.h"

#include "flow/GameFlowManager.h"
#include "flow/LevelRunner.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "gameplay/car/UCar.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/map/UMap.h"
#include "level_ui/UIHud.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"

#include "HeadlessGameFixture.h"
#include "LevelCoreFixture.h"

namespace carline::test {

// The level scene on the game's own assets, from loading to the first
// playable frame and on to the next level.
class LevelFlowTest : public HeadlessGameTest {
  protected:
    void SetUp() override {
        StartEngine(3);
        InstallLevelScene(*engine);
    }
};

TEST_F(LevelFlowTest, LevelOneBuildsAndUnlocksInputAfterSixTenths) {
    GameFlowManager::LoadGameScene(1);
    engine->Tick();  // the load applies at the end of this frame
    engine->Tick();  // first frame of the level scene: the level is built
    auto& lm = LevelManager::Instance();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(lm.Map(), nullptr);
    EXPECT_EQ(lm.LevelID(), 1);
    EXPECT_FALSE(lm.Cars().empty());
    EXPECT_EQ(lm.Cars().size(), lm.Map()->PointStarts().size());
    EXPECT_GT(lm.GetMapGuidePathsLength(), 0.f);
    EXPECT_FLOAT_EQ(GasManager::Instance().mTotalLength, 5.f * lm.GetMapGuidePathsLength());
    ASSERT_NE(UIHud::Instance(), nullptr);
    EXPECT_EQ(UIHud::Instance()->mLevel, 1);
    EXPECT_EQ(GameServices::Prefs().GetInt("TrunLevelRecord_1"), 1);
    EXPECT_EQ(GameServices::Prefs().GetInt("LevelRecordPicture_1"), 1);

    EXPECT_FALSE(InputManager::Instance().IsActive());
    engine->RunFrames(30);  // 0.5 s
    EXPECT_FALSE(InputManager::Instance().IsActive());
    engine->RunFrames(8);
    EXPECT_TRUE(InputManager::Instance().IsActive());

    // Effects still showing when the scene ends, one of them on a car.
    UCar* car = lm.Cars().front();
    lm.ProduceCollisionEffect({1.f, 2.f, 1.f});
    lm.PlayDrawFx({0.f, 0.f, 0.f}, EColorType::ect_red);
    ASSERT_NE(UEffectManager::Instance().PlayEffectInObj("Effect/Prefabs_3d/3D_05_succeed", true,
                                                         &car->GetGameObject(), {0.f, 1.f, 0.f},
                                                         glm::quat(1.f, 0.f, 0.f, 0.f), true),
              nullptr);

    // The next level scene replaces this one; the level managers start over.
    GameFlowManager::LoadGameScene(2);
    engine->RunFrames(3);
    EXPECT_EQ(lm.LevelID(), 2);
    ASSERT_NE(lm.Map(), nullptr);
    EXPECT_FALSE(InputManager::Instance().IsActive());
    EXPECT_TRUE(UEffectManager::Instance().mEffectList.empty());
    EXPECT_TRUE(ObjectPoolManager::Instance().PoolHash().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace carline::test
