/*
 * Gives animation tests an engine with its own assets folder, a log captured as text and a list of
 * events to compare. A test writes its assets with Write, builds objects in the scene from S, then
 * advances time with Run.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimColorTarget.h"
#include "platform/core/Engine.h"

// A colour receiver standing in for a UI image.
struct Tint : platform::Component, platform::AnimColorTarget {
    glm::vec4 color{1.f};
    glm::vec4 AnimColor() const override { return color; }
    void SetAnimColor(const glm::vec4& c) override { color = c; }
};

// A headless engine over a throwaway assets folder the test writes into.
struct AnimFixture : ::testing::Test {
    std::filesystem::path root;
    std::unique_ptr<platform::Engine> engine;
    std::string logText;
    std::vector<std::string> events;

    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("carline-anim-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Anim");
        platform::EngineConfig cfg;
        cfg.assetsRoot = root;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        engine->GetLog().SetSink([this](platform::LogLevel, std::string_view m) { (logText += m) += "\n"; });
    }
    void TearDown() override {
        // The engine goes first, while its files and the logText its sink writes to still exist.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    platform::Scene& S() { return engine->ActiveScene(); }
    // Rounds to whole frames of 1/60 s: 0.25 gives 15 frames, 0.125 gives 8.
    void Run(double seconds) { engine->RunFrames(int(std::lround(seconds * 60.0))); }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};
