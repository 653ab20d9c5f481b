/*
 * Gives each test its own engine with a 270 by 480 offscreen window and a render system on top of
 * it, and drops the engine afterwards. The window is added first: if it does not open, the test is
 * skipped or failed there and `render` stays null.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GlRequired.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace platform::test {

// An engine with a real GLES 3 context from SDL's offscreen driver (Mesa,
// no display needed). Tests skip when no context can be made (and fail
// where CI requires one).
class GlTest : public ::testing::Test {
  public:
    static glm::ivec4 Pixel(const Image& img, int x, int y) {
        // Rows are packed, four bytes a pixel: in a 270-wide image, (2, 1) starts at byte (270 +
        // 2) * 4 = 1088. `x` and `y` must lie inside the image.
        const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

  protected:
    void SetUp() override {
        EngineConfig config;
        config.headless = false;
        engine = std::make_unique<Engine>(config);
        engine->GetScreen().width = 270;
        engine->GetScreen().height = 480;
        WindowConfig wc;
        wc.videoDriver = "offscreen";
        wc.width = 270;
        wc.height = 480;
        wc.vsync = false;
        wc.msaaSamples = MsaaSamples();
        window = &engine->AddSystem<Window>(*engine, wc);
        if (!window->IsOpen()) return carline::test::SkipWithoutGl("no GLES 3 context: " + window->Error());
        render = &engine->AddSystem<RenderSystem>(*engine);
    }
    void TearDown() override { engine.reset(); }
    // Read once, while SetUp fills the window config, so a derived fixture overrides it rather
    // than setting a value later.
    virtual int MsaaSamples() const { return 0; }

    static std::filesystem::path OutputDir() {
        auto dir = std::filesystem::path(CARLINE_TEST_BINARY_DIR) / "render-test-output";
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    RenderSystem* render = nullptr;
};

}  // namespace platform::test
