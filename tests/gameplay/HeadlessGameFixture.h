/*
 * Gives a derived test a running engine and takes it down again. A derived SetUp has to call
 * StartEngine, because TearDown uses the engine without testing it. The log sink writes into the
 * fixture's own error list, and GameContext holds a plain pointer to the engine the fixture owns,
 * so both depend on the order in TearDown.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/core/GameContext.h"
#include "foundation/core/GameSingletons.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"

namespace carline::test {

// A headless engine with the engine's components, input, physics and
// tweens, set as the game's engine on the real assets, every game
// singleton fresh. Errors in the log are collected.
class HeadlessGameTest : public ::testing::Test {
  protected:
    void StartEngine(uint32_t seed) {
        platform::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = seed;
        cfg.seedGiven = true;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        engine->GetLog().SetSink([this](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Error) errors.emplace_back(m);
        });
        platform::RegisterPhysicsComponents(engine->Components());
        platform::RegisterRenderComponents(engine->Components());
        platform::RegisterUiComponents(engine->Components());
        platform::RegisterAnimComponents(engine->Components());
        engine->AddSystem<platform::Input>(*engine);
        engine->AddSystem<platform::PhysicsSystem>();
        platform::TweenSystem::Ensure(*engine);
        GameContext::Set(engine.get());
        ResetGameSingletons();
    }

    void TearDown() override {
        // Scenes go first, while the engine, the context and the singletons that their objects may
        // use still exist.
        engine->Scenes().UnloadAll();
        ResetGameSingletons();
        // Reset here and not left to the destructor: errors is declared after engine, so it would
        // be destroyed first while the log sink still pointed at it.
        engine.reset();
        GameContext::Set(nullptr);
    }

    std::unique_ptr<platform::Engine> engine;
    std::vector<std::string> errors;
};

}  // namespace carline::test
