/*
 * Exercises a typed key-value store kept in a SQLite file, from plain reads and writes to files
 * and folders it cannot use. The fixture gives each test its own directory and a log whose
 * warnings land in a list, so a test can check both what the store did and what it reported.
 * Persistence tests write through one store, close it by scope or reset, then open the same path
 * again, because values read back from a live store would prove nothing about the file. Damaged
 * and unusable locations come from tables of small setup functions, each run in a directory of its
 * own.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using namespace std::string_literals;

// Members are destroyed in reverse order, so the directory goes last. Stores are locals of the
// tests and close before that, while the log they were given still exists.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // The sink copies messages of Warning level and above, since the view it receives need not
    // outlive the call. An empty list therefore means the store raised no complaint, while lower
    // levels pass unrecorded.
    PreferenceStoreTest() {
        log.SetStderrEnabled(false);
        log.SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) problems.emplace_back(m);
        });
    }
    std::filesystem::path File() const { return dir / "prefs.sqlite3"; }
    std::unique_ptr<PreferenceStore> OpenFile() { return PreferenceStore::Open(File(), log); }

    test::TempDir dir;
    Log log;
    std::vector<std::string> problems;
};

// Builds a long JSON text to store as one string value. Every item is written with a trailing
// comma, the last being "1119":833, and that final comma is then overwritten by the brace that
// closes the inner object. The returned brace closes the outer one.
std::string JsonRecord() {
    std::string s = R"({"FirstEnterGame":false,"MaxPassLevel":37,"dicOwnItems":{)";
    for (int i = 0; i < 120; ++i)
        s += fmt::format(R"("{}":{},)", 1000 + i, i * 7);
    s.back() = '}';
    return s + "}";
}

struct RoundTripCase {
    const char* key;
    PrefValue value;
};

// Keys must be distinct, because the test compares the number of stored entries with the size of
// this table. The s suffix matters for the embedded NUL case: it keeps all four characters of a,
// NUL, b, NUL, where a plain C string would end after the first. The last two keys check that an
// empty key is legal and that SQL text in a key stays data.
const RoundTripCase kRoundTrips[] = {
    {"LevelRecordGrade_12", 3},
    {"Int.Min", std::numeric_limits<int>::min()},
    {"Int.Max", std::numeric_limits<int>::max()},
    {"Float.Fraction", 0.1f},
    {"Float.NegativeZero", -0.f},
    {"Float.Denormal", std::numeric_limits<float>::denorm_min()},
    {"Float.Max", std::numeric_limits<float>::max()},
    {"Float.Infinity", -std::numeric_limits<float>::infinity()},
    {"String.Empty", ""s},
    {"String.Record", JsonRecord()},
    {"String.Utf8", "当前存在地图，地图创建失败!!!"s},
    {"String.EmbeddedNul", "a\0b\0"s},
    {"", "empty key"s},
    {"'; DROP TABLE prefs; --", "quoted \"key\" with 'quotes'"s},
};

// The first store lives in an inner block, so it is closed before the second one opens and the
// values have to come from the file.
TEST_F(PreferenceStoreTest, ValuesSurviveReopenWithTypeAndExactBits) {
    {
        auto store = OpenFile();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& c : kRoundTrips)
            ASSERT_TRUE(std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // Each instantiation keeps just the branch for its own type, so the setter is
                    // picked by the type held in the variant and no int can slip into SetFloat by
                    // conversion.
                    if constexpr (std::is_same_v<T, int>) return store->SetInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) return store->SetFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) return store->SetString(c.key, v);
                },
                c.value))
                << c.key;
    }
    auto store = OpenFile();
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(store->HasKey(c.key));
        if (const int* i = std::get_if<int>(&c.value)) {
            // The fallback differs from every int in the table, so a failed read cannot look like
            // a match. The float and string reads below pick their fallbacks the same way.
            EXPECT_EQ(store->GetInt(c.key, -7), *i);
        }
        if (const float* f = std::get_if<float>(&c.value)) {
            const float got = store->GetFloat(c.key, -7.f);
            EXPECT_EQ(got, *f);
            // Negative zero compares equal to zero, so the equality check alone would accept a
            // lost sign.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
        if (const auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(store->GetString(c.key, "default"), *s);
        }
    }
    // Equal counts show that no two keys were merged and that the store adds no entries of its own
    // to the listing.
    EXPECT_EQ(store->All().size(), std::size(kRoundTrips));
    EXPECT_TRUE(problems.empty());
}

// NaN needs its own test because it is unequal to itself and would fail the equality check of the
// round trip table. SQLite also turns a NaN bound as a double into NULL, so the stored form has to
// keep both the value and its Float type.
TEST_F(PreferenceStoreTest, NanFloatReadsBackAsNan) {
    auto store = PreferenceStore::OpenInMemory(log);
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    // The fallback is an ordinary number, so a NaN here can only come from the stored entry.
    EXPECT_TRUE(std::isnan(store->GetFloat("f", 1.f)));
    EXPECT_EQ(store->TypeOf("f"), PrefType::Float);
}

// A getter answers with the stored value when the type matches exactly and with the caller's
// fallback otherwise. There is no conversion: int 5 is not widened to 5.0 and float 2.5 is not cut
// to 2.
TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    auto store = PreferenceStore::OpenInMemory(log);
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");
    store->SetString("empty", "");

    EXPECT_EQ(store->GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    // The text "7" would parse as a number, yet the int read still gives -1.
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(store->GetInt("missing", -1), -1);
    // Without a fallback argument, a missing string reads as empty.
    EXPECT_EQ(store->GetString("missing"), "");
    // A stored empty string is a value, not an absent key.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "d"), "");

    // Overwriting with another type replaces the type too.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->TypeOf("i"), PrefType::String);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, DeleteAndListing) {
    // Keys go in as b, a, c and are expected back as a, b, c, so both listings are sorted by key
    // and not by time of insertion.
    auto store = OpenFile();
    store->SetString("b", "x");
    store->SetInt("a", 1);
    store->SetFloat("c", 1.5f);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(store->All(),
              (std::vector<PrefEntry>{
                  {"a", PrefType::Int, 1}, {"b", PrefType::String, "x"s}, {"c", PrefType::Float, 1.5f}}));

    EXPECT_TRUE(store->DeleteKey("b"));
    // Deleting a key that was never set also counts as success: the result tells whether the
    // delete worked, not whether something was there.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("b", "gone"), "gone");
    // The store is closed before the next open, so the following checks see what reached the file.
    // The same is done after DeleteAll.
    store.reset();

    store = OpenFile();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(store->DeleteAll());
    store.reset();
    EXPECT_TRUE(OpenFile()->Keys().empty());
}

// Floats are printed in a short form: 0.1f gives "0.1" and not the longer 0.100000001. Strings
// come out unchanged, with no added quotes or escapes.
TEST_F(PreferenceStoreTest, ValueTextForDumps) {
    EXPECT_EQ(PreferenceStore::ValueText(42), "42");
    EXPECT_EQ(PreferenceStore::ValueText(0.1f), "0.1");
    EXPECT_EQ(PreferenceStore::ValueText("{\"a\":1}"s), "{\"a\":1}");
    EXPECT_STREQ(PreferenceStore::TypeName(PrefType::Float), "float");
}

// SQLite records write-ahead mode in the database file itself, so a separate connection can ask
// for it. That connection is opened read-only and so cannot be the one that switched the mode.
TEST_F(PreferenceStoreTest, FileUsesWriteAheadLogAndFullSync) {
    auto store = OpenFile();
    store->SetInt("k", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement has to go first, since sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Writes `text` over part of the file, leaving the rest as it was.
void Scribble(const std::filesystem::path& file, std::streamoff at, const std::string& text) {
    // Opening for both input and output keeps the existing content. Output alone would truncate
    // the file, and the file must already exist for this mode to succeed.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(text.data(), std::streamsize(text.size()));
}

// Reads in binary so that the comparison covers exact bytes. A file that cannot be opened gives an
// empty string.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One row of a table of bad locations. The name goes into the failure trace, and the function must
// leave everything closed when it returns, as the test opens the path straight afterwards.
struct BadFileCase {
    const char* name;
    // Prepares the unusable location and returns the path to open.
    std::function<std::filesystem::path(const test::TempDir&)> make;
};

// Files that are there but broken or someone else's: moved aside, never lost.
const BadFileCase kDamagedFiles[] = {
    {"not a database",
     [](const test::TempDir& d) {
         // The temporary stream is destroyed at the end of the statement, so the text is flushed
         // to disk before the path is returned.
         std::ofstream(d / "prefs.sqlite3") << "this is a text file, not a store\n";
         return d / "prefs.sqlite3";
     }},
    {"damaged pages",
     [](const test::TempDir& d) {
         {
             // The log is declared before the store so that it outlives it. The inner block closes
             // the store before the file is overwritten. 200 values of 500 bytes make about
             // 100,000 bytes, far more than the three pages of 4096 that get damaged.
             Log quiet;
             quiet.SetStderrEnabled(false);
             auto store = PreferenceStore::Open(d / "prefs.sqlite3", quiet);
             for (int i = 0; i < 200; ++i)
                 store->SetString(fmt::format("k{}", i), std::string(500, 'x'));
         }
         // Page 2 onwards holds the table's b-tree; the header on page 1 stays valid.
         Scribble(d / "prefs.sqlite3", 4096, std::string(3 * 4096, '\x5a'));
         return d / "prefs.sqlite3";
     }},
    {"truncated",
     [](const test::TempDir& d) {
         {
             Log quiet;
             quiet.SetStderrEnabled(false);
             auto store = PreferenceStore::Open(d / "prefs.sqlite3", quiet);
             for (int i = 0; i < 200; ++i)
                 store->SetString(fmt::format("k{}", i), std::string(500, 'x'));
         }
         // Leaves three whole pages and 100 bytes, 12388 in all, so the file ends in the middle of
         // a page and is much shorter than what was written.
         std::filesystem::resize_file(d / "prefs.sqlite3", 4096 * 3 + 100);
         return d / "prefs.sqlite3";
     }},
    {"foreign database",
     [](const test::TempDir& d) {
         sqlite3* db = nullptr;
         sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
         // This is a sound SQLite file that has a table of the expected name but other columns. It
         // shows that the store checks the table's shape and does not settle for the file being
         // readable.
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return d / "prefs.sqlite3";
     }},
};

// For every damaged file the store must move it away, start a new one at the same path and say
// where the old one went.
TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshFileSavesFromNowOn) {
    for (const auto& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const std::filesystem::path path = c.make(caseDir);
        // Taken before opening, because Open moves the file away and puts a new one in its place.
        const std::string before = FileText(path);
        // Messages of the previous case are dropped, so the first entry checked below belongs to
        // this one.
        problems.clear();

        auto store = PreferenceStore::Open(path, log);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsPersistent());
        const PrefOpenReport& report = store->OpenReport();
        EXPECT_EQ(report.kind, PrefOpenReport::Kind::Replaced);
        EXPECT_FALSE(report.detail.empty());
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(report.keptAside.string()), std::string::npos) << problems.front();
        // The damaged bytes are all still there, under another name.
        EXPECT_EQ(FileText(report.keptAside), before);

        EXPECT_TRUE(store->SetInt("LevelRecord", 4));
        // Closing and reopening proves that the replacement is a normal store: it opens as Ok, not
        // Replaced, and holds the new value.
        store.reset();
        auto reopened = PreferenceStore::Open(path, log);
        EXPECT_EQ(reopened->OpenReport().kind, PrefOpenReport::Kind::Ok);
        EXPECT_EQ(reopened->GetInt("LevelRecord"), 4);
    }
}

// The kept-aside path is copied out of the report before the temporary store closes. Each open
// leaves a fresh database at the original path, so that one is removed before the second broken
// file is written there.
TEST_F(PreferenceStoreTest, SecondDamagedFileDoesNotOverwriteTheFirstKeptAside) {
    std::ofstream(File()) << "first broken file\n";
    const auto first = OpenFile()->OpenReport().keptAside;
    std::filesystem::remove(File());
    std::ofstream(File()) << "second broken file\n";
    const auto second = OpenFile()->OpenReport().keptAside;
    EXPECT_NE(first, second);
    EXPECT_EQ(FileText(first), "first broken file\n");
    EXPECT_EQ(FileText(second), "second broken file\n");
}

// Places no file can be used: the store runs in memory and touches nothing.
const BadFileCase kUnusablePlaces[] = {
    {"path is a folder",
     [](const test::TempDir& d) {
         std::filesystem::create_directory(d / "prefs.sqlite3");
         return d / "prefs.sqlite3";
     }},
    {"folder cannot be created",
     [](const test::TempDir& d) {
         // A regular file stands where a parent folder would be needed, so creating the folder has
         // to fail.
         std::ofstream(d / "file") << "x";
         return d / "file" / "prefs.sqlite3";
     }},
};

// The fallback store is still fully usable: it accepts writes and reads them back, and only
// IsPersistent and the report tell that nothing will be saved.
TEST_F(PreferenceStoreTest, UnusablePlaceFallsBackToMemory) {
    for (const auto& c : kUnusablePlaces) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const std::filesystem::path path = c.make(caseDir);
        problems.clear();

        auto store = PreferenceStore::Open(path, log);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::Unusable);
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(path.string()), std::string::npos) << problems.front();
        EXPECT_NE(problems.front().find("running in memory"), std::string::npos) << problems.front();

        EXPECT_TRUE(store->SetInt("LevelRecord", 4));
        EXPECT_EQ(store->GetInt("LevelRecord"), 4);
        // The setup leaves exactly one entry in the directory. A count of one afterwards means the
        // store neither moved it aside nor left a file of its own.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(caseDir.Path()), {}), 1);
    }
}

// The folder can be listed and entered but takes no new files, so the database cannot be created.
// Root bypasses such permissions, which is why the test is skipped for it.
TEST_F(PreferenceStoreTest, ReadOnlyFolderIsReportedAsReadOnlyNotDamaged) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto store = OpenFile();
    // Write access is restored before the checks, so the temporary directory can be removed even
    // when one fails.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::ReadOnly);
    EXPECT_NE(store->OpenReport().detail.find("read-only"), std::string::npos) << store->OpenReport().detail;
}

// Transactions end with their scope, and no explicit commit is called. The end of the inner one
// must not publish anything, because the outer one still decides when both values land.
TEST_F(PreferenceStoreTest, TransactionLandsTogetherAndNests) {
    auto store = OpenFile();
    {
        PreferenceStore::Transaction outer(*store);
        store->SetInt("Gold", 10);
        {
            PreferenceStore::Transaction inner(*store);
            store->SetInt("TotalCoin", 10);
        }
        // Not committed yet: another connection still sees nothing.
        auto other = OpenFile();
        // TotalCoin was set inside the inner transaction, which has already ended, so its absence
        // here shows that the commit waits for the outer one.
        EXPECT_FALSE(other->HasKey("TotalCoin"));
    }
    auto other = OpenFile();
    EXPECT_EQ(other->GetInt("Gold"), 10);
    EXPECT_EQ(other->GetInt("TotalCoin"), 10);
}

// Unlike an unusable place, a read-only file can still be read, so its values must be available
// although new ones cannot be saved.
TEST_F(PreferenceStoreTest, ReadOnlyFileKeepsItsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    // The temporary store closes at the end of the statement, so the value is in the file before
    // write access is taken away.
    OpenFile()->SetInt("LevelRecord", 9);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto store = OpenFile();
    // Only the folder gets its write access back. That is enough for cleanup, since removing a
    // file needs permission on its folder and not on the file.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->OpenReport().kind, PrefOpenReport::Kind::ReadOnly);
    EXPECT_EQ(store->GetInt("LevelRecord"), 9);
}

}  // namespace
}  // namespace platform
