#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameSingletons.h"
#include "platform/core/Engine.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline::test {

// A headless engine set as the game's engine, with a pinned wall clock and an
// in-memory preference store that can outlive a simulated restart. Log lines
// are collected.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineConfig cfg;
        cfg.headless = true;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        engine->GetLog().SetSink([this](platform::LogLevel, std::string_view m) { logs.emplace_back(m); });
        prefs = &engine->SetService(platform::PreferenceStore::OpenInMemory(engine->GetLog()));
        clock = &engine->SetService(std::make_unique<platform::WallClock>());
        GameContext::Set(engine.get());
        ResetGameSingletons();
    }

    void TearDown() override {
        ResetGameSingletons();
        engine.reset();
        GameContext::Set(nullptr);
    }

    // Pins the clock to a local date-time "YYYY-MM-DD HH:MM:SS".
    void SetClock(const std::string& text) {
        auto local = DateTimeEx::Parse(text);
        ASSERT_TRUE(local) << text;
        auto point = DateTimeEx::ToTimePoint(*local);
        ASSERT_TRUE(point) << text;
        clock->SetOverride(*point);
    }
    void Advance(int64_t seconds) { clock->Advance(std::chrono::seconds(seconds)); }

    int CountLogs(const std::string& part) const {
        int n = 0;
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<platform::Engine> engine;
    platform::PreferenceStore* prefs = nullptr;
    platform::WallClock* clock = nullptr;
    std::vector<std::string> logs;
};

}  // namespace carline::test
