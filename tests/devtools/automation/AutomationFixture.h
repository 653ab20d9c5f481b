#pragma once

#include <unistd.h>
#include "foundation/core/GameSingletons.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../platform/render/GlRequired.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationServer.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "flow/CommandLine.h"
#include "flow/GameFlowManager.h"
#include "flow/GameHost.h"
#include "foundation/save/StoragePlayer.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/RecordManager.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/ObjectPoolManager.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

// A headless game host on a private data folder with the real assets, and
// an automation server talking to it in-process. Every gameplay singleton
// starts fresh, as in a new process.
class AutomationTest : public ::testing::Test {
  public:
    void SetUp() override {
        // A folder no other run can have left behind: a process killed by a
        // test keeps its folder, and its number comes round again.
        std::string pattern = (std::filesystem::temp_directory_path() / "carline_automation_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make a data folder under " << pattern;
        mData = pattern;
        Launch(ExtraOptions());
    }

    void TearDown() override {
        Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(mData, ec);
    }

    // The player closes the game and opens it again: a new process on the
    // same data folder, started with `options` besides the fixture's own.
    // Like the first launch it runs no start-up until `start` or `level`.
    void Relaunch(std::vector<std::string> options = {}) {
        Shutdown();
        Launch(std::move(options));
    }

    // Sends one request and returns the reply.
    platform::Json Send(const platform::Json& request) {
        return server->Handle(platform::WriteJson(request));
    }

    // Sends a request that must succeed.
    platform::Json Ok(const platform::Json& request) {
        platform::Json reply = Send(request);
        EXPECT_TRUE(reply.value("ok", false))
            << platform::WriteJson(request) << " -> " << platform::WriteJson(reply);
        return reply;
    }

    platform::Json State() { return Ok({{"cmd", "state"}}); }
    void Step1() { Ok({{"cmd", "step"}, {"frames", 1}}); }

    static platform::Json CarOf(const platform::Json& state, const std::string& color, int index = 0) {
        for (const auto& car : state["cars"])
            if (car["color"] == color && index-- == 0) return car;
        return nullptr;
    }

    // The install has had its starting items, so item counts are the test's own.
    static void SkipStartingItems() { PlayerHelper::Data().SetObtainInitialResourcesTag(); }

    // False: the game runs in a window (tests set the video driver).
    virtual bool Headless() const { return true; }
    // Options the game starts with besides the fixture's own.
    virtual std::vector<std::string> ExtraOptions() const { return {}; }

    // Public so that scenario helpers can drive the fixture.
    std::unique_ptr<GameHost> host;
    std::unique_ptr<AutomationServer> server;

  private:
    void Launch(std::vector<std::string> options) {
        ResetGameSingletons();
        // Built front to back: inserting at the front trips a false array-bounds warning of GCC 12.
        std::vector<std::string> args;
        if (Headless()) args.emplace_back("--headless");
        for (const char* option : {"--automation", "--seed", "11", "--data-dir"})
            args.emplace_back(option);
        args.push_back(mData.string());
        // A run that proves the game plays from its packed archive alone.
        if (const char* archive = std::getenv("CARLINE_TEST_ASSETS_ARCHIVE"); archive && *archive)
            options.insert(options.end(), {std::string("--assets-archive"), std::string(archive)});
        for (std::string& extra : options)
            args.push_back(std::move(extra));
        CommandLine parsed = CommandLine::Parse(args);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        host = std::make_unique<GameHost>(parsed);
        std::string error;
        const bool started = host->Start(error);
        // A window needs a GL context, which a machine may not offer.
        if (!started && !Headless()) return SkipWithoutGl(error);
        ASSERT_TRUE(started) << error;
        host->GetEngine().GetLog().SetStderrEnabled(false);
        server = std::make_unique<AutomationServer>(*host);
    }

    void Shutdown() {
        // Scenes go while the game's context still answers their destroy hooks.
        if (host) host->GetEngine().Scenes().UnloadAll();
        server.reset();
        host.reset();
        TimerManager::Instance().Destroy();
        UEffectManager::Instance().Destroy();
        ObjectPoolManager::Instance().Destroy();
        ResetGameSingletons();
    }

    std::filesystem::path mData;
};

}  // namespace carline::test
