#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "foundation/core/GameSingletons.h"

#include <gtest/gtest.h>

#include "economy/items/ItemManager.h"
#include "flow/GameFlowManager.h"
#include "foundation/core/GameContext.h"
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
#include "platform/render/RenderComponents.h"

namespace carline::test {

// A headless engine on a private assets folder, set as the game's engine,
// with every level-core singleton fresh. Files written with WriteAsset are
// loadable as resources; log lines are collected.
class LevelCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        mAssets = std::filesystem::temp_directory_path() /
                  ("carline_levelcore_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A process that died mid-test left its folder; its number comes round again.
        std::filesystem::remove_all(mAssets);
        std::filesystem::create_directories(mAssets / "Json");
        // The game's item and constant tables: the ledger only keeps items that have a row.
        for (const char* table : {"Item.json", "Constant.json"})
            std::filesystem::copy_file(std::filesystem::path(CARLINE_SOURCE_ASSETS) / "Json" / table,
                                       mAssets / "Json" / table);
        platform::EngineConfig cfg;
        cfg.headless = true;
        cfg.assetsRoot = mAssets;
        cfg.seed = 7;
        cfg.seedGiven = true;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        engine->GetLog().SetSink([this](platform::LogLevel, std::string_view m) { logs.emplace_back(m); });
        platform::RegisterRenderComponents(engine->Components());
        GameContext::Set(engine.get());
        ResetGameSingletons();
    }

    void TearDown() override {
        // Scene-owned state first, as the level scene's end does.
        TimerManager::Instance().Destroy();
        UEffectManager::Instance().Destroy();
        ObjectPoolManager::Instance().Destroy();
        ResetGameSingletons();
        engine.reset();
        GameContext::Set(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(mAssets, ec);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        auto file = mAssets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    int CountLogs(const std::string& part) const {
        int n = 0;
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    // Ticks the level's timers as the game manager does, `frames` times.
    static void TickTimers(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            TimerManager::Instance().Update(dt);
    }

    std::unique_ptr<platform::Engine> engine;
    std::vector<std::string> logs;

  private:
    std::filesystem::path mAssets;
};

}  // namespace carline::test
