/*
 * Checks that an install identifier is generated once, kept in the preference store and read back
 * later, and that the model, version and system strings have the expected form. The fixture's log
 * sink collects warnings, which lets a test tell silent success from a reported problem.
 * Persistence is tested by reopening a database file, while damaged values are planted in an
 * in-memory store.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../prefs/TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

class DeviceInfoTest : public ::testing::Test {
  protected:
    DeviceInfoTest() {
        log.SetStderrEnabled(false);
        log.SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    // The store is closed again on return, so two calls with the same file stand in for two runs
    // of the program.
    std::string IdentifierFrom(const std::filesystem::path& file) {
        auto store = PreferenceStore::Open(file, log);
        return DeviceInfo(*store, log).Identifier();
    }

    test::TempDir dir;
    Log log;
    std::vector<std::string> warnings;
};

TEST_F(DeviceInfoTest, IdentifierIsMadeOnceAndKeptAcrossRuns) {
    const std::string first = IdentifierFrom(dir / "prefs.sqlite3");
    EXPECT_TRUE(DeviceInfo::IsIdentifier(first)) << first;
    // In the 8-4-4-4-12 text form of a UUID, index 14 starts the third group and holds the
    // version. Index 19 starts the fourth, whose top bits are 10, which leaves 8, 9, a or b.
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
    EXPECT_EQ(IdentifierFrom(dir / "prefs.sqlite3"), first);
    EXPECT_NE(IdentifierFrom(dir / "other.sqlite3"), first) << "another install must get its own identifier";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DeviceInfoTest, DamagedStoredIdentifierIsReplacedAndSaved) {
    auto store = PreferenceStore::OpenInMemory(log);
    for (const char* bad : {"", "not-an-id", "ABCDEFAB-0000-4000-8000-000000000000"}) {
        store->SetString(DeviceInfo::kIdentifierKey, bad);
        const DeviceInfo info(*store, log);
        EXPECT_TRUE(DeviceInfo::IsIdentifier(info.Identifier()));
        // The stored text must equal the reported one, so a new identifier has to be written back
        // and not merely returned.
        EXPECT_EQ(store->GetString(DeviceInfo::kIdentifierKey), info.Identifier());
    }
    // Here the value has the wrong type rather than the wrong text.
    store->SetInt(DeviceInfo::kIdentifierKey, 5);
    EXPECT_TRUE(DeviceInfo::IsIdentifier(DeviceInfo(*store, log).Identifier()));
    // An in-memory store cannot keep it: the player's support team would see a new device each run.
    EXPECT_FALSE(warnings.empty());
}

TEST_F(DeviceInfoTest, ModelComesFromFirmwareNameOrDesktop) {
    // Outer blanks and the newline are trimmed while inner spaces stay. A vendor placeholder, a
    // blank line and an absent file all end in the same fallback.
    const struct {
        const char* content;  // nullptr: no such file
        const char* model;
    } cases[] = {
        {"ThinkPad X1 Carbon Gen 9\n", "ThinkPad X1 Carbon Gen 9"},
        {"  Standard PC (Q35 + ICH9, 2009)  \n", "Standard PC (Q35 + ICH9, 2009)"},
        {"To be filled by O.E.M.\n", "Desktop"},
        {"\n", "Desktop"},
        {nullptr, "Desktop"},
    };
    auto store = PreferenceStore::OpenInMemory(log);
    for (const auto& c : cases) {
        const auto file = dir / "product_name";
        // Without this, the nullptr case would read the content left by the case before it.
        std::filesystem::remove(file);
        if (c.content) std::ofstream(file) << c.content;
        EXPECT_EQ(DeviceInfo(*store, log, file).Model(), c.model);
    }
}

TEST_F(DeviceInfoTest, ApplicationAndSystem) {
    auto store = PreferenceStore::OpenInMemory(log);
    const DeviceInfo info(*store, log);
    EXPECT_EQ(info.ApplicationVersion(), CARLINE_VERSION);
    EXPECT_EQ(info.ApplicationIdentifier(), "com.carline.game");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(info.OperatingSystem().rfind("Linux ", 0), 0u) << info.OperatingSystem();
}

}  // namespace
}  // namespace platform
