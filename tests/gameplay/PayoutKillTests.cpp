#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "LevelCoreFixture.h"
#include "app/core/GameServices.h"
#include "app/core/GameSingletons.h"
#include "app/save/PrefKeys.h"
#include "economy/PlayerHelper.h"
#include "level_ui/UIHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

namespace {

// A child process wins level after level on a store file, paying each
// level's coins and key and spending a coin between levels, and reports
// every finished level through a pipe; the parent kills it at a random
// moment. Whatever the moment, the file must hold a ledger that adds up and
// exactly the payout of the levels it records as passed.
constexpr int kLevels = 40;
constexpr int kCoinsPerLevel = 3;

int Rounds() {
    // CARLINE_KILL_ROUNDS runs a longer campaign by hand.
    if (const char* env = std::getenv("CARLINE_KILL_ROUNDS")) return std::max(1, std::atoi(env));
    return 30;
}

}  // namespace

class PayoutKillTest : public LevelCoreTest {
  protected:
    void UseStoreFile(const std::filesystem::path& file) {
        engine->SetService(platform::PreferenceStore::Open(file, engine->GetLog()));
        ResetGameSingletons();
    }

    [[noreturn]] void RunWinner(const std::filesystem::path& file, int ackFd) {
        UseStoreFile(file);
        if (!GameServices::Prefs().IsPersistent()) _exit(2);
        engine->ActiveScene().CreateObject("UIHud").AddComponent<UIHud>();
        auto& level = LevelManager::Instance();
        auto& items = ItemManager::Instance();
        for (int n = 1; n <= kLevels; ++n) {
            GameFlowManager::enterLevel = n;
            level.mLevelID = n;
            level.mVictory = false;
            level.mGetCoin = kCoinsPerLevel;
            level.mGetKey = 1;
            level.Victory(true);
            TickTimers(1, 0.6f);
            items.Cost(ItemID::Gold, 1, Placement::Victory);
            if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
        }
        _exit(0);
    }
};

TEST_F(PayoutKillTest, PassedLevelsAndTheirPayoutSurviveAKillTogether) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 rng(seed);
    const int rounds = Rounds();
    int killedMidway = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const auto dir = std::filesystem::temp_directory_path() /
                         fmt::format("carline_payout_kill_{}_{}", ::getpid(), round);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto file = dir / "prefs.sqlite3";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWinner(file, fds[1]);
        }
        close(fds[1]);
        const int waitFor = std::uniform_int_distribution<int>(0, kLevels * 3 / 4)(rng);
        int acked = 0;
        for (int got; acked < waitFor && read(fds[0], &got, sizeof got) == sizeof got;)
            acked = got;
        usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int got; read(fds[0], &got, sizeof got) == sizeof got;)
            acked = got;
        close(fds[0]);
        if (WIFSIGNALED(status)) ++killedMidway;
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "winner failed with status " << status;

        UseStoreFile(file);
        auto& items = ItemManager::Instance();
        const int passed = PlayerHelper::GetMaxPassLevel();
        // Finished levels are never lost; the one in progress may or may not have landed.
        EXPECT_GE(passed, acked);
        EXPECT_LE(passed, acked + 1);
        EXPECT_EQ(GameServices::Prefs().GetInt(PrefKeys::kLevelRecord), passed);
        const int earned = items.GetNum(ItemID::TotalCoin);
        EXPECT_EQ(earned, passed * kCoinsPerLevel) << "coins paid for " << passed << " passed levels";
        EXPECT_EQ(items.GetNum(ItemID::Gold), earned - items.GetNum(ItemID::TotalUsedCoin));
        EXPECT_EQ(items.GetNum(ItemID::Key), std::min(passed, 3));
        std::filesystem::remove_all(dir);
        if (HasFailure()) break;
    }
    EXPECT_GT(killedMidway, rounds / 2);
    RecordProperty("rounds", rounds);
    RecordProperty("killed", killedMidway);
}

}  // namespace carline::test
