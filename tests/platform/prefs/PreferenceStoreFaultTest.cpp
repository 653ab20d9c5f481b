#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SpaceLimitVfs.h"

namespace platform {
namespace {

using Model = std::map<std::string, PrefValue>;
using Clock = std::chrono::steady_clock;

// The item record grows with play, as the real one does.
std::string ItemText(int level, int stars) {
    std::string s = fmt::format(R"({{"dicOwnItems":{{"1001":{},"1003":{})", level * 50, stars);
    for (int i = 0; i < 20 + level; ++i)
        s += fmt::format(R"(,"{}":{})", 2000 + i, i * level);
    return s + "}}";
}

// The store as a device refuses it: full, locked by another program,
// read-only. Whatever the device does, the file holds the state after some
// commit, never part of one, and what did not land is pending and said.
class PreferenceStoreFaultTest : public ::testing::Test {
  protected:
    PreferenceStoreFaultTest() {
        log.SetStderrEnabled(false);
        log.SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) problems.emplace_back(m);
        });
    }
    std::filesystem::path File() const { return folder / "prefs.sqlite3"; }

    // What the file holds, read by a second connection as a relaunch would.
    Model OnDisk() {
        Log quiet;
        quiet.SetStderrEnabled(false);
        auto reader = PreferenceStore::Open(File(), quiet);
        Model m;
        for (PrefEntry& e : reader->All())
            m.emplace(std::move(e.key), std::move(e.value));
        return m;
    }

    static Model Held(const PreferenceStore& store) {
        Model m;
        for (const PrefEntry& e : store.All())
            m.emplace(e.key, e.value);
        return m;
    }

    // A player some way into the game.
    Model Seed() {
        auto store = PreferenceStore::Open(File(), log);
        Model m;
        for (int level = 1; level <= 30; ++level)
            m.emplace("LevelRecordGrade_" + std::to_string(level), 3);
        m.emplace("LevelRecord", 30);
        m.emplace("Project.Storage.StorageItem", ItemText(30, 0));
        for (const auto& [key, value] : m)
            std::visit([&, &key = key](const auto& v) { Put(*store, key, v); }, value);
        return m;
    }

    static void Put(PreferenceStore& store, const std::string& key, int v) { store.SetInt(key, v); }
    static void Put(PreferenceStore& store, const std::string& key, float v) { store.SetFloat(key, v); }
    static void Put(PreferenceStore& store, const std::string& key, const std::string& v) {
        store.SetString(key, v);
    }

    test::TempDir dir;
    std::filesystem::path folder = dir.Path();
    Log log;
    std::vector<std::string> problems;
};

// One win: coins, the level record and the grade in one commit; then, as the
// chest closes, a save of the item record alone that would carry the coins.
// `committed` runs after each of the two.
void Win(
    PreferenceStore& store, Model& model, int level, const std::function<void()>& committed = [] {}) {
    {
        PreferenceStore::Transaction payout(store);
        store.SetString("Project.Storage.StorageItem", ItemText(level, 0));
        store.SetInt("LevelRecord", level);
        store.SetInt("LevelRecordGrade_" + std::to_string(level), 2);
    }
    model["Project.Storage.StorageItem"] = ItemText(level, 0);
    model["LevelRecord"] = level;
    model["LevelRecordGrade_" + std::to_string(level)] = 2;
    committed();
    store.SetString("Project.Storage.StorageItem", ItemText(level, 3));
    model["Project.Storage.StorageItem"] = ItemText(level, 3);
    committed();
}

TEST_F(PreferenceStoreFaultTest, FullDeviceKeepsNoHalfCommitAndSavesAllWithRoom) {
    std::string table;
    int landedAtMost = 0;
    for (int64_t free = 0; free <= 200 * 1024; free += 4 * 1024) {
        SCOPED_TRACE(fmt::format("{} KiB free", free / 1024));
        test::TempDir caseDir;
        folder = caseDir.Path();
        Model model = Seed();
        Model landed = model;
        auto store = PreferenceStore::Open(File(), log, {.freeBytes = free});
        ASSERT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::Ok);
        int commits = 0, landedCommits = 0;
        const auto committed = [&] {
            ++commits;
            // The game plays on with what it won, whether or not it landed.
            EXPECT_EQ(Held(*store), model) << "commit " << commits;
            if (store->PendingWrites() == 0) {
                landed = model;
                ++landedCommits;
                EXPECT_EQ(store->WriteReport().kind, PrefWriteReport::Kind::Ok);
            } else {
                EXPECT_EQ(store->WriteReport().kind, PrefWriteReport::Kind::Full) << "commit " << commits;
            }
        };
        for (int level = 31; level <= 60; ++level)
            Win(*store, model, level, committed);
        // Killed now, a relaunch finds the state after the last commit that
        // landed: never coins without the level that paid them, or the reverse.
        EXPECT_EQ(OnDisk(), landed);
        table += fmt::format(" {}:{}", free / 1024, landedCommits);
        landedAtMost = std::max(landedAtMost, landedCommits);

        SpaceLimitVfs::SetFree(int64_t(64) << 20);
        std::this_thread::sleep_for(PreferenceStore::kRetryInterval);
        EXPECT_TRUE(store->RetryPending());
        EXPECT_EQ(store->WriteReport().kind, PrefWriteReport::Kind::Ok);
        EXPECT_EQ(OnDisk(), model);
    }
    // The sizes reach from "nothing fits" to "much fits".
    EXPECT_GT(landedAtMost, 10);
    std::printf("commits landed (of 60) by KiB free:%s\n", table.c_str());
}

TEST_F(PreferenceStoreFaultTest, LockedFileNeitherWaitsNorLosesAnything) {
    Model model = Seed();
    auto store = PreferenceStore::Open(File(), log);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Clock::duration longest{};
    for (int level = 31; level <= 40; ++level) {
        const auto start = Clock::now();
        Win(*store, model, level);
        EXPECT_FALSE(store->RetryPending());
        longest = std::max(longest, Clock::now() - start);
    }
    const double ms = std::chrono::duration<double, std::milli>(longest).count();
    std::printf("longest win with the file locked: %.2f ms\n", ms);
    EXPECT_LT(ms, 50.0);
    EXPECT_EQ(store->WriteReport().kind, PrefWriteReport::Kind::Busy);
    EXPECT_GE(store->WriteReport().failures, 10);
    EXPECT_EQ(Held(*store), model);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // A frame loop calling every frame does not hammer the file.
    std::this_thread::sleep_for(PreferenceStore::kRetryInterval);
    EXPECT_TRUE(store->RetryPending());
    EXPECT_EQ(store->WriteReport().kind, PrefWriteReport::Kind::Ok);
    EXPECT_EQ(OnDisk(), model);
}

TEST_F(PreferenceStoreFaultTest, ReadOnlySaveIsPlayedAndNamesWhatCannotBeWritten) {
    const Model model = Seed();
    const struct {
        const char* name;
        PrefOpenOptions options;
        bool folder;
    } cases[] = {
        {"file read-only", {.readOnly = true}, false},
        {"folder read-only", {.readOnly = true, .folderReadOnly = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = PreferenceStore::Open(File(), log, c.options);
        EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::ReadOnly);
        EXPECT_EQ(store->OpenReport().folderReadOnly, c.folder);
        EXPECT_EQ(Held(*store), model);
    }
    EXPECT_EQ(OnDisk(), model);
}

TEST_F(PreferenceStoreFaultTest, ReadOnlyFolderWithAnIntactSaveKeepsItsProgress) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    const Model model = Seed();
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto store = PreferenceStore::Open(File(), log);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::ReadOnly);
    EXPECT_TRUE(store->OpenReport().folderReadOnly);
    EXPECT_EQ(Held(*store), model);
}

TEST_F(PreferenceStoreFaultTest, OwnTableUnderAChangedMarkIsKeptAndMarkedAgain) {
    const Model model = Seed();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA application_id=1234", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto store = PreferenceStore::Open(File(), log);
    EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::Ok);
    EXPECT_EQ(Held(*store), model);
    store.reset();
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0x4361726c);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
}  // namespace platform
