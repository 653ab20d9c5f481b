/*
 * Tests what command-line options do to a started game: which values are refused, and how the
 * others affect the preference store, the first-start question and the picture quality. Most tests
 * parse arguments, start a GameHost on a temporary data folder and then look at its services or at
 * the disk. Hosts share global singletons, so these are reset before a host is made and after it
 * is gone. A folder is deleted only once no host uses it any more.
 */
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/render/GlRequired.h"
#include "flow/CommandLine.h"
#include "flow/GameHost.h"
#include "flow/LevelRunner.h"
#include "flow/StoreNotice.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameSingletons.h"
#include "foundation/save/PrefKeys.h"
#include "level_ui/AnalyticsConsentDialog.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "services/AnalyticsConsent.h"

namespace carline::test {
namespace {

TEST(HostOptionsTest, OptionsThatWouldMisleadAreRefused) {
    const struct {
        std::vector<std::string> args;
        // Text the error has to contain, so that the message names what was wrong and not merely
        // that something was.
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
        {{"--quality", "medium"}, ""},
        {{"--quality", "ultra"}, "--quality"},
        {{"--quality", "High"}, "--quality"},
        {{"--quality", "auto"}, ""},
        {{"--analytics", "deny"}, ""},
        {{"--analytics", "allow"}, ""},
        {{"--analytics", "yes"}, "--analytics"},
    };
    // The pairs mark the borders: "3x" must not be read as 3, "High" shows that quality names are
    // case-sensitive, and level 1000000 passes while 2147483647 and 0 do not.
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::Parse(c.args);
        SCOPED_TRACE(c.args[0] + " \"" + c.args[1] + "\"");
        // Looks at the first character, because comparing the pointer with "" would not compare
        // the text.
        if (*c.mentions == '\0') {
            EXPECT_TRUE(line.error.empty()) << line.error;
        } else {
            EXPECT_NE(line.error.find(c.mentions), std::string::npos) << line.error;
        }
    }
}

// A picture of a fresh install shows the level, not the first-start
// question, once the command line has answered it for the player.
TEST(HostOptionsTest, AnalyticsOptionAnswersTheFirstStartQuestion) {
    const struct {
        const char* option;  // empty: none
        bool asked;
        // Also the default passed to GetInt below, so a missing key and "no answer" read the same.
        int stored;  // -1: no answer kept
    } runs[] = {{"", true, -1},
                {"deny", false, AnalyticsConsent::kDenied},
                {"allow", false, AnalyticsConsent::kAllowed}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.option);
        // The process id keeps test programs running side by side apart, and the option keeps the
        // three runs apart.
        const auto folder = std::filesystem::temp_directory_path() /
                            ("carline_analytics_" + std::to_string(::getpid()) + "_" + r.option);
        // An answer left behind by an earlier run would keep the question from being asked in the
        // first case.
        std::filesystem::remove_all(folder);
        ResetGameSingletons();
        {
            // The block around the host ends its life before the singletons are reset and the
            // folder is removed.
            std::vector<std::string> args = {"--headless", "--frames", "60", "--data-dir", folder.string()};
            if (*r.option) args.insert(args.end(), {"--analytics", r.option});
            GameHost host(CommandLine::Parse(args));
            std::string error;
            ASSERT_TRUE(host.Start(error)) << error;
            host.GetEngine().GetLog().SetStderrEnabled(false);
            EXPECT_EQ(RunLevelWindowed(host, 2), 0);
            auto* ui = host.GetEngine().GetSystem<platform::UiSystem>();
            ASSERT_NE(ui, nullptr);
            EXPECT_EQ(ui->FindVisible(AnalyticsConsentDialog::kLayout) != nullptr, r.asked);
            EXPECT_EQ(host.GetEngine().GetService<platform::PreferenceStore>()->GetInt(
                          PrefKeys::kAnalyticsConsent, -1),
                      r.stored);
            // The scenes go while the engine and its services still exist, ahead of the host
            // itself.
            host.GetEngine().Scenes().UnloadAll();
        }
        ResetGameSingletons();
        std::filesystem::remove_all(folder);
    }
}

TEST(HostOptionsTest, ContentCheckLeavesThePlayersStoreAlone) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("carline_validate_store_" + std::to_string(::getpid()));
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
        // Something has to be written, or the missing file below would prove nothing: a persistent
        // store might simply have had nothing to save.
        prefs->SetInt("LevelRecord", 3);
    }
    ResetGameSingletons();
    // Checked after the host is gone, so that a write made while shutting down would be noticed as
    // well.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3"));
    std::filesystem::remove_all(folder);
}

TEST(HostOptionsTest, DataFolderThatCannotBeMadeIsReportedForThePlayer) {
    const auto file =
        std::filesystem::temp_directory_path() / ("carline_not_a_folder_" + std::to_string(::getpid()));
    // The data folder is placed beneath an ordinary file, where no directory can be created. The
    // temporary stream closes at the end of this statement, so the file is there before the host
    // starts.
    std::ofstream(file) << "x";
    ResetGameSingletons();
    {
        GameHost host(CommandLine::Parse({"--headless", "--data-dir", (file / "data").string()}));
        std::string error;
        // A store that cannot be opened does not stop the game: Start succeeds, and the trouble
        // appears in the open report and the notice text.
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

TEST(HostOptionsTest, PictureQualityIsThePlayersChoiceElseTheDevices) {
    // Picture settings need a real window and GL context, so these hosts are not headless; the
    // offscreen driver provides a window without a display.
    const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    const auto folder =
        std::filesystem::temp_directory_path() / ("carline_quality_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // One run after another on the same data folder.
    const struct {
        const char* stored;    // written before the run; empty: left as it is
        const char* option;    // empty: none
        const char* expected;  // empty: the device's own level
        const char* kept;      // the stored choice after the run; empty: none
    } runs[] = {
        {"", "", "", ""},       {"", "low", "low", "low"},
        {"", "", "low", "low"}, {"", "high", "high", "high"},
        {"", "auto", "", ""},   {"shiny", "", "", "shiny"},
    };
    // The order of the runs counts, as each finds what the last one stored. "low" is kept by the
    // second run and used by the third without an option; "high" replaces it; "auto" removes the
    // choice, so the device decides again. The unknown "shiny" also falls back to the device's
    // level but stays stored as it was.
    for (const auto& r : runs) {
        SCOPED_TRACE(std::string(r.stored) + " / " + r.option);
        ResetGameSingletons();
        std::vector<std::string> args = {"--data-dir", folder.string(), "--window", "64x64"};
        if (*r.option) args.insert(args.end(), {"--quality", r.option});
        if (*r.stored) {
            // A short-lived headless host writes the value through the real store. It is gone at
            // the end of this block, before the host under test opens the same folder.
            GameHost setup(CommandLine::Parse({"--headless", "--data-dir", folder.string()}));
            std::string error;
            ASSERT_TRUE(setup.Start(error)) << error;
            setup.GetEngine().GetService<platform::PreferenceStore>()->SetString(PrefKeys::kGraphicsQuality,
                                                                                 r.stored);
        }
        ResetGameSingletons();
        GameHost host(CommandLine::Parse(args));
        std::string error;
        // Without a usable GL the whole test is handed to SkipWithoutGl instead of failing on the
        // first run.
        if (!host.Start(error)) return SkipWithoutGl(error);
        host.GetEngine().GetLog().SetStderrEnabled(false);
        auto* window = host.GetEngine().GetSystem<platform::Window>();
        auto* render = host.GetEngine().GetSystem<platform::RenderSystem>();
        ASSERT_TRUE(window && render);
        // ParseQuality's result is dereferenced unchecked, so a new row in the table must give a
        // valid quality name or an empty text.
        const platform::RenderQuality expected =
            *r.expected ? *platform::ParseQuality(r.expected) : platform::DefaultQuality(window->Caps());
        platform::RenderSettings settings;
        platform::ApplyQuality(expected, settings);
        EXPECT_EQ(render->Settings().particleDensity, settings.particleDensity);
        EXPECT_EQ(render->Settings().softShadows, settings.softShadows);
        EXPECT_EQ(render->Settings().shadowMapSize, settings.shadowMapSize);
        // The expected sample count passes through SupportedSamples, since a device may offer
        // fewer than the quality level asks for.
        EXPECT_EQ(window->Context()->Samples(),
                  platform::SupportedSamples(window->Caps(), platform::ProfileOf(expected).msaaSamples));
        // With no choice kept, the store is expected to give empty text, which is what "auto" must
        // leave behind.
        EXPECT_EQ(
            host.GetEngine().GetService<platform::PreferenceStore>()->GetString(PrefKeys::kGraphicsQuality),
            r.kept);
    }
    ResetGameSingletons();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace carline::test
