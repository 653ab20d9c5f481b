/*
 * Checks that, once InstallGameHooks has run, LevelHandover and LevelFlow both answer with the
 * level held by GameFlowManager. Each test installs the hooks, sets a level and asks through the
 * other classes.
 */
#include <gtest/gtest.h>

#include "economy/home/HomeFlow.h"
#include "flow/GameFlowManager.h"
#include "flow/GameHooks.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/level/LevelHandover.h"
#include "level_ui/LevelFlow.h"

namespace carline::test {

class GameHooksTest : public ::testing::Test {
  protected:
    // Reset on both sides of a test, since the entered level is static state that would carry over
    // into the next one.
    void SetUp() override { ResetGameSingletons(); }
    void TearDown() override { ResetGameSingletons(); }
};

TEST_F(GameHooksTest, TheLevelAndItsDialogsAskTheFlowWhichLevelIsPlayed) {
    InstallGameHooks();
    GameFlowManager::SetEnterLevel(37);
    EXPECT_EQ(LevelHandover::EnterLevel(), 37);
    EXPECT_EQ(LevelFlow::EnterLevel(), 37);
    // A second value after the install shows that the hooks ask each time; an answer copied once
    // would stay at 37.
    GameFlowManager::SetEnterLevel(4);
    EXPECT_EQ(LevelHandover::EnterLevel(), 4);
    EXPECT_EQ(LevelFlow::EnterLevel(), 4);
}

TEST_F(GameHooksTest, InstallingTwiceLeavesTheSameAnswers) {
    InstallGameHooks();
    InstallGameHooks();
    GameFlowManager::SetEnterLevel(12);
    EXPECT_EQ(LevelHandover::EnterLevel(), 12);
    EXPECT_EQ(LevelFlow::EnterLevel(), 12);
    EXPECT_TRUE(HomeFlow::HasRecordReader());
}

TEST_F(GameHooksTest, AFreshGameEntersLevelOne) {
    InstallGameHooks();
    GameFlowManager::SetEnterLevel(9);
    ResetGameSingletons();
    EXPECT_EQ(LevelHandover::EnterLevel(), 1);
    EXPECT_EQ(GameFlowManager::EnterLevel(), 1);
}

}  // namespace carline::test
