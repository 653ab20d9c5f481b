#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../economy/MetaGameFixture.h"
#include "../platform/prefs/KillSeed.h"
#include "LevelCoreFixture.h"
#include "economy/items/PlayerHelper.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/GameSingletons.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/PrefKeys.h"
#include "level_ui/UIHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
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
            GameFlowManager::SetEnterLevel(n);
            level.BeginLevel(n);
            level.SetCoinsCollected(kCoinsPerLevel);
            level.SetKeysCollected(1);
            level.Victory(true);
            TickTimers(1, 0.6f);
            items.Cost(ItemID::Gold, 1, Placement::Victory);
            if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
        }
        _exit(0);
    }
};

TEST_F(PayoutKillTest, PassedLevelsAndTheirPayoutSurviveAKillTogether) {
    const unsigned seed = platform::test::KillSeed();
    SCOPED_TRACE(fmt::format("seed {} (CARLINE_KILL_SEED={} replays it)", seed, seed));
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

namespace {

// Kills a child process in the middle of a store commit's life: installed as
// SQLite's default file system in the child, it counts the commits (each one
// syncs the write-ahead log) and, once armed, kills the process as the
// commit after the chosen number starts writing. What is on disk then is
// exactly what a kill between those two commits leaves.
class CommitKiller {
  public:
    static void Install() {
        sBase = sqlite3_vfs_find(nullptr);
        sVfs = *sBase;
        sVfs.zName = "carline-commit-killer";
        sVfs.xOpen = &Open;
        sqlite3_vfs_register(&sVfs, 1);
    }
    // From now on, the commit after `commits` more is never written.
    static void Arm(int commits) {
        sSyncs = 0;
        sKillAt = commits;
    }

  private:
    // Only the log's methods are replaced: every call through them is the log's.
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = sBase->xOpen(sBase, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods || !(flags & SQLITE_OPEN_WAL)) return rc;
        if (!sOriginal) {
            sOriginal = file->pMethods;
            sMethods = *sOriginal;
            sMethods.xWrite = &Write;
            sMethods.xSync = &Sync;
        }
        if (file->pMethods == sOriginal) file->pMethods = &sMethods;
        return rc;
    }
    static int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 offset) {
        if (sKillAt >= 0 && sSyncs >= sKillAt) raise(SIGKILL);
        return sOriginal->xWrite(file, data, n, offset);
    }
    static int Sync(sqlite3_file* file, int flags) {
        const int rc = sOriginal->xSync(file, flags);
        ++sSyncs;
        return rc;
    }

    static inline sqlite3_vfs* sBase = nullptr;
    static inline sqlite3_vfs sVfs{};
    static inline const sqlite3_io_methods* sOriginal = nullptr;
    static inline sqlite3_io_methods sMethods{};
    static inline int sSyncs = 0;
    static inline int sKillAt = -1;
};

// The whole game in a child process, on the data folder under test.
class RoadGame : public MetaGameTest {
  public:
    explicit RoadGame(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    void TestBody() override {}
    std::vector<std::string> ExtraOptions() const override { return {"--data-dir", mFolder.string()}; }

    // A request the road needs: the child gives up (exit 3) when it fails.
    platform::Json Must(const platform::Json& request) {
        platform::Json reply = Send(request);
        if (!reply.value("ok", false)) {
            fmt::print(stderr, "{} -> {}\n", platform::WriteJson(request), platform::WriteJson(reply));
            _exit(3);
        }
        return reply;
    }
    void Home(int won) { Launch(won); }
    void Step(int frames) {
        if (frames > 0) Must({{"cmd", "step"}, {"frames", frames}});
    }
    void Tap(const std::string& node) { Must({{"cmd", "click"}, {"node", node}}); }
    void SetItems(const platform::Json& counts) { Must({{"cmd", "items"}, {"set", counts}}); }

  private:
    std::filesystem::path mFolder;
};

// One way the player pays for something and gets it: `prepare` brings the
// game to the moment before the tap, `tap` pays, and within `window` frames
// after it everything bought must be owned.
struct GrantRoad {
    const char* name;
    std::function<void(RoadGame&)> prepare;
    std::function<void(RoadGame&)> tap;
    int window;
    // Kills every `stride` frames of the window (each commit is killed at too).
    int stride = 1;
};

const std::vector<GrantRoad>& Roads() {
    static const std::vector<GrantRoad> roads = {
        {"a won level whose keys open the key chest",
         [](RoadGame& g) {
             g.Home(3);
             g.Must({{"cmd", "level"}, {"n", 1}});
             g.SetItems({{"Key", 3}});
         },
         [](RoadGame& g) {
             g.Must({{"cmd", "draw"}, {"color", "red"}, {"points", {{0, 13}}}});
         },
         240, 4},
        {"the star chest",
         [](RoadGame& g) {
             g.SetItems({{"OwnStar", 10}});
             g.Home(3);
         },
         [](RoadGame& g) { g.Tap("StarChestCpt/BtnClick"); }, 75},
        {"the level chest", [](RoadGame& g) { g.Home(5); },
         [](RoadGame& g) { g.Tap("LevelChestCpt/BtnClick"); }, 75},
        {"coins for energy",
         [](RoadGame& g) {
             g.SetItems({{"Gold", 1000}});
             g.Home(3);
             // As a start without energy opens it.
             if (!ScreenLayers::AddTopNode("EnergyDialog")) _exit(3);
             g.Step(60);
         },
         [](RoadGame& g) { g.Tap("EnergyBuyItem/BtnBuy"); }, 10},
        {"a spin of the wheel",
         [](RoadGame& g) {
             g.Home(3);
             g.Must({{"cmd", "level"}, {"n", 1}});
             g.SetItems({{"Key", 2}});
             g.Must({{"cmd", "open"}, {"dialog", "TurntableDialog"}});
             g.Step(30);
         },
         [](RoadGame& g) { g.Tap("BtnUseKey"); }, 10},
        {"a key in the key chest",
         [](RoadGame& g) {
             g.Home(3);
             g.Must({{"cmd", "level"}, {"n", 1}});
             g.SetItems({{"Key", 3}});
             g.Must({{"cmd", "open"}, {"dialog", "KeyChestDialog"}});
             g.Step(30);
             // The seeded first draw gives back the key it took: the next one buys something.
             g.Tap("Chest0/ImgChest");
         },
         [](RoadGame& g) { g.Tap("Chest1/ImgChest"); }, 10},
        {"a good bought in the shop",
         [](RoadGame& g) {
             g.SetItems({{"Gold", 1000}});
             g.Home(3);
             g.Must({{"cmd", "shop"}, {"action", "open"}});
             g.Step(90);
         },
         [](RoadGame& g) { g.Tap("Tips1/Root/BtnBuy"); }, 10},
        {"the shop's free coins, paid by a watched video",
         [](RoadGame& g) {
             g.Home(3);
             g.Must({{"cmd", "shop"}, {"action", "open"}});
             g.Step(90);
             g.Tap("FreeCoins/Root/BtnBuy");
             g.Must({{"cmd", "video"}, {"action", "finish"}});
         },
         [](RoadGame& g) {
             g.Must({{"cmd", "video"}, {"action", "close"}});
         },
         10},
        {"a car bought in the garage",
         [](RoadGame& g) {
             g.SetItems({{"Gold", 1000}});
             g.Home(3);
             g.Must({{"cmd", "garage"}, {"action", "open"}});
             g.Step(30);
         },
         [](RoadGame& g) { g.Tap("BtnBuy"); }, 210, 5},
    };
    return roads;
}

// Where the child stops: just before the tap, `n` frames after it, as the
// commit after `n` more starts, or (End) never within the window.
struct Moment {
    enum Kind { BeforeTap, Frame, Commit, End } kind;
    int n = 0;
    std::string Name() const {
        switch (kind) {
            case BeforeTap:
                return "before the tap";
            case Frame:
                return fmt::format("frame {} after the tap", n);
            case Commit:
                return fmt::format("commit {} after the tap", n);
            case End:
                return "never";
        }
        return {};
    }
};

// What a restarted game would find of the player's economy: the item
// ledger, energy, the chests' claimed marks, skins, the garage price, the
// grade records and the video counter. Times that follow the clock are
// reduced to whether they are set.
using Holdings = std::map<std::string, std::string>;

Holdings ReadHoldings(const std::filesystem::path& file) {
    platform::Log log;
    log.SetStderrEnabled(false);
    auto store = platform::PreferenceStore::Open(file, log);
    Holdings held;
    auto record = [&](const char* name) {
        platform::JsonErrors errors;
        const auto json =
            platform::ParseJson(store->GetString(std::string(PrefKeys::kStorage) + name, "{}"), name, errors);
        return json ? *json : platform::Json();
    };
    const platform::Json items = record("StorageItem");
    if (items.is_object() && items.contains("dicOwnItems"))
        for (const auto& [id, count] : items["dicOwnItems"].items())
            if (count.get<int>() != 0) held["item " + id] = count.dump();
    const platform::Json energy = record("StorageEnergy");
    if (energy.is_object()) {
        held["energy"] = energy.value("EnergyCount", platform::Json(0)).dump();
        held["unlimited energy"] =
            energy.value("UnLimitEnergyBuffStamp", platform::Json(0)) != 0 ? "on" : "off";
    }
    held["star chests"] = record("StorageStarChest").dump();
    held["level chests"] = record("StorageLevelChest").dump();
    const platform::Json player = record("StoragePlayer");
    if (player.is_object()) {
        held["passed"] = player.value("MaxPassLevel", platform::Json(0)).dump();
        held["videos"] = player.value("WatchAdsBuyGold", platform::Json(0)).dump();
        held["energy video"] =
            player.value("WatchAdsObtainEnergyStamp", platform::Json(0)) != 0 ? "set" : "unset";
    }
    held["fuel"] = store->GetInt(PrefKeys::kInfiniteTime, 0) != 0 ? "on" : "off";
    for (const std::string& key : store->Keys()) {
        const bool kept = key.starts_with(PrefKeys::kLevelRecordGrade) ||
                          key.starts_with(PrefKeys::kSkinUnlocked) || key == PrefKeys::kSkinCurrentId ||
                          key == PrefKeys::kGarageBuyCarPrice || key == PrefKeys::kLevelRecord;
        if (kept) held[key] = std::to_string(store->GetInt(key, 0));
    }
    return held;
}

int StarsOfGrades(const Holdings& held) {
    int stars = 0;
    for (const auto& [key, value] : held)
        if (key.starts_with(PrefKeys::kLevelRecordGrade)) stars += std::stoi(value);
    return stars;
}

int Item(const Holdings& held, ItemID id) {
    auto it = held.find(fmt::format("item {}", int(id)));
    return it == held.end() ? 0 : std::stoi(it->second);
}

// The first difference, short enough to read in a failure message.
std::string Difference(const Holdings& got, const Holdings& want) {
    for (const auto& [key, value] : want)
        if (auto it = got.find(key); it == got.end() || it->second != value)
            return fmt::format("{}: {} instead of {}", key, it == got.end() ? "missing" : it->second, value);
    for (const auto& [key, value] : got)
        if (!want.count(key)) return fmt::format("{}: {} instead of missing", key, value);
    return "none";
}

}  // namespace

// Each road is played in a child process that is killed at every frame of
// the window after the tap and at every store commit the road makes; the
// game found on disk afterwards must hold either nothing of the purchase
// (as before the tap) or all of it (as after the window), and the stars of
// every graded level must be owned.
class GrantKillTest : public ::testing::Test {
  protected:
    // Plays `road` until `moment` in a child; returns how the child ended.
    int Play(const GrantRoad& road, const Moment& moment, const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const pid_t child = fork();
        if (child == 0) {
            CommitKiller::Install();
            RoadGame game(folder);
            game.SetUp();
            if (testing::Test::HasFatalFailure()) _exit(2);
            road.prepare(game);
            if (moment.kind == Moment::BeforeTap) _exit(0);
            if (moment.kind == Moment::Commit) CommitKiller::Arm(moment.n);
            road.tap(game);
            if (moment.kind == Moment::Frame) {
                game.Step(moment.n);
                raise(SIGKILL);
            }
            game.Step(road.window);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // Kills `road` at every moment; reports the kills and those that lost something.
    void KillAlong(const GrantRoad& road, const std::filesystem::path& folder) {
        auto expectClean = [&](int status, const Moment& moment) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << moment.Name() << ": the road did not play (status " << status << ")";
        };
        const Moment before{Moment::BeforeTap};
        const Moment never{Moment::End};
        expectClean(Play(road, before, folder), before);
        const Holdings none = ReadHoldings(folder / "prefs.sqlite3");
        expectClean(Play(road, never, folder), never);
        const Holdings all = ReadHoldings(folder / "prefs.sqlite3");
        ASSERT_NE(none, all) << "the tap bought nothing";

        int kills = 0;
        int lost = 0;
        auto check = [&](const Moment& moment) {
            ++kills;
            const Holdings found = ReadHoldings(folder / "prefs.sqlite3");
            const bool whole = found == none || found == all;
            const bool starsKept = Item(found, ItemID::TotalStar) == StarsOfGrades(found);
            if (whole && starsKept) return;
            // The first loss tells what went; the count says how often.
            if (lost++ > 0) return;
            ADD_FAILURE() << moment.Name() << ": "
                          << (whole ? fmt::format("{} stars owned for {} stars of grades",
                                                  Item(found, ItemID::TotalStar), StarsOfGrades(found))
                                    : "against before the tap " + Difference(found, none) +
                                          "; against after it " + Difference(found, all));
        };
        for (int f = 0; f <= road.window; f += road.stride) {
            const Moment moment{Moment::Frame, f};
            const int status = Play(road, moment, folder);
            ASSERT_TRUE(WIFSIGNALED(status)) << moment.Name() << ": status " << status;
            check(moment);
        }
        for (int c = 0;; ++c) {
            const Moment moment{Moment::Commit, c};
            const int status = Play(road, moment, folder);
            if (WIFEXITED(status)) {
                expectClean(status, moment);
                break;
            }
            check(moment);
        }
        fmt::print("{}: {} kills, {} lost something\n", road.name, kills, lost);
        RecordProperty(road.name, fmt::format("{} kills, {} lost", kills, lost));
    }
};

TEST_F(GrantKillTest, AKilledPurchaseLeavesAllOfItOrNoneAndEveryGradeItsStars) {
    // In memory where the machine has it: a kill keeps what was written either way, and
    // hundreds of games need not wait for the disk.
    const std::filesystem::path shm = "/dev/shm";
    const auto folder = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                        fmt::format("carline_grant_kill_{}", ::getpid());
    for (const GrantRoad& road : Roads()) {
        SCOPED_TRACE(road.name);
        KillAlong(road, folder);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace carline::test
