/*
 * Checks command-line options at two depths: parsing alone, and a headless GameHost started from
 * the parsed result. The host tests use a path of their own under the temp folder and reset the
 * game singletons before and after the host's scope, so no state passes between tests. What the
 * preference store reports is read while the host lives, files on disk after it is gone.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/GameContext.h"
#include "app/core/GameSingletons.h"
#include "app/flow/CommandLine.h"
#include "app/flow/GameHost.h"
#include "app/flow/StoreNotice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {
namespace {

TEST(HostOptionsTest, OptionsThatWouldMisleadAreRefused) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;  // empty: accepted
    } cases[] = {
        {{"--data-dir", ""}, "empty"},
        {{"--data-dir", "/tmp/somewhere"}, ""},
        {{"--level", "2147483647"}, "--level"},
        {{"--level", "1000000"}, ""},
        {{"--level", "0"}, "--level"},
        {{"--jitter-seeds", "-1"}, "--jitter-seeds"},
        {{"--jitter-seeds", "3x"}, "--jitter-seeds"},
        {{"--jitter-seeds", "0"}, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::Parse(c.args);
        SCOPED_TRACE(c.args[0] + " \"" + c.args[1] + "\"");
        if (*c.mentions == '\0') {
            EXPECT_TRUE(line.error.empty()) << line.error;
        } else {
            // An empty error fails here too, since the search text is not found in it; "3x" passes
            // only if the message names --jitter-seeds.
            EXPECT_NE(line.error.find(c.mentions), std::string::npos) << line.error;
        }
    }
}

TEST(HostOptionsTest, ContentCheckLeavesThePlayersStoreAlone) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("carline_validate_store_" + std::to_string(::getpid()));
    // Process numbers are reused, so a leftover folder could already hold the database and fail
    // the final check.
    std::filesystem::remove_all(folder);
    ResetGameSingletons();
    {
        GameHost host(
            CommandLine::Parse({"--headless", "--validate-content", "--data-dir", folder.string()}));
        std::string error;
        ASSERT_TRUE(host.Start(error)) << error;
        host.GetEngine().GetLog().SetStderrEnabled(false);
        auto* prefs = host.GetEngine().GetService<platform::PreferenceStore>();
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->IsPersistent());
        // Gives the store something to save; without a write, a missing file would prove little.
        prefs->SetInt("LevelRecord", 3);
    }
    ResetGameSingletons();
    // Checked after the host's scope ends, so a save made during its destruction would also be
    // caught.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3"));
    std::filesystem::remove_all(folder);
}

TEST(HostOptionsTest, DataFolderThatCannotBeMadeIsReportedForThePlayer) {
    const auto file =
        std::filesystem::temp_directory_path() / ("carline_not_a_folder_" + std::to_string(::getpid()));
    // A regular file as the parent makes creating "data" beneath it fail, whatever the user's
    // permissions.
    std::ofstream(file) << "x";
    ResetGameSingletons();
    {
        GameHost host(CommandLine::Parse({"--headless", "--data-dir", (file / "data").string()}));
        std::string error;
        // Start still succeeds: the unusable folder shows up in the open report and the notice,
        // not as a start-up error.
        ASSERT_TRUE(host.Start(error)) << error;
        host.GetEngine().GetLog().SetStderrEnabled(false);
        auto* prefs = host.GetEngine().GetService<platform::PreferenceStore>();
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->OpenReport().kind, platform::PrefOpenReport::Kind::Unusable);
        EXPECT_EQ(StoreNotice::Text(), StoreNotice::kUnusableText);
    }
    ResetGameSingletons();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace carline::test
