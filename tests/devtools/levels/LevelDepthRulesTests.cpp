#include <sstream>

#include <gtest/gtest.h>

#include "devtools/levels/LevelDepth.h"
#include "gameplay/support/GameGlobal.h"

namespace carline::test {

namespace {

// From level 11 on most levels defeat the obvious lines, and a player never
// meets more than three trivial levels in a row.
TEST(LevelDepthRules, MostLevelsFromElevenOnNeedThought) {
    constexpr int kFirst = 11;
    constexpr double kShare = 0.70;
    constexpr int kMaxTrivialRun = 3;
    LevelDepth depth(std::nullopt);
    int thought = 0, run = 0, levels = 0;
    std::ostringstream trivial, runs;
    for (int level = kFirst; level <= GameGlobal::LevelCount; ++level) {
        const LevelDepthResult result = depth.Check(level, 0);
        ASSERT_TRUE(result.error.empty()) << "level " << level << ": " << result.error;
        ++levels;
        if (result.NeedsThought()) {
            ++thought;
            run = 0;
            continue;
        }
        trivial << ' ' << level;
        if (++run == kMaxTrivialRun + 1) runs << " up to " << level;
    }
    EXPECT_GE(thought, kShare * levels)
        << thought << "/" << levels << " need thought; trivial:" << trivial.str();
    EXPECT_TRUE(runs.str().empty()) << "more than " << kMaxTrivialRun << " trivial levels in a row"
                                    << runs.str();
}

// A player who found the idea wins with it though the lines are drawn a
// little off: every level's guide with its points strayed, three ways.
class ImpreciseGuides : public ::testing::TestWithParam<int> {};

TEST_P(ImpreciseGuides, StillWinWithThreeStars) {
    constexpr int kSeeds = 3;
    constexpr int kBand = 20;
    LevelDepth depth(std::nullopt);
    const int first = GetParam();
    for (int level = first; level < first + kBand && level <= GameGlobal::LevelCount; ++level) {
        const LevelDepthResult result = depth.Check(level, kSeeds, false);
        ASSERT_TRUE(result.error.empty()) << "level " << level << ": " << result.error;
        EXPECT_EQ(result.jitterWon, kSeeds) << "level " << level << ": " << result.jitterReason;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, ImpreciseGuides, ::testing::Range(1, GameGlobal::LevelCount + 1, 20),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "From" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace carline::test
