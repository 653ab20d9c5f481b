/*
 * Shared base for the tween tests: it owns an engine, keeps all log text in one string and offers
 * short helpers to step time and record events.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

// A headless engine (60 frames a second) with its tween system and one object.
struct TweenFixture : ::testing::Test {
    // Must stay declared before tweens and box, whose initialisers use it.
    platform::Engine engine;
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(engine);
    platform::GameObject& box = engine.ActiveScene().CreateObject("Box");
    std::string logText;
    std::vector<std::string> events;

    TweenFixture() {
        engine.GetLog().SetStderrEnabled(false);
        engine.GetLog().SetSink([this](platform::LogLevel, std::string_view m) { (logText += m) += "\n"; });
    }
    platform::Transform& T() { return box.GetTransform(); }
    float X() { return T().LocalPosition().x; }
    // Rounds to whole frames, so 0.1 s is 6 frames and inexact products are not cut short.
    void Run(double seconds) { engine.RunFrames(int(std::lround(seconds * 60.0))); }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};
