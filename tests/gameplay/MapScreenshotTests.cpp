#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/render/GlRequired.h"
#include "flow/GameHost.h"
#include "flow/LevelRunner.h"
#include "foundation/core/GameSingletons.h"
#include "level_ui/AnalyticsConsentDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

// Level 2 played in a real window (SDL's offscreen driver) and written as
// the player's picture on a fresh install, as `carline --level 2
// --screenshot` does: the file has the window's size and shows the level,
// not an empty frame or a dimmed question.
TEST(MapScreenshot, AFreshInstallPicturesTheLevelItself) {
    const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    const auto folder =
        std::filesystem::temp_directory_path() / ("carline_map_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "level2.png";
    CommandLine options;
    options.windowWidth = 270;
    options.windowHeight = 540;
    options.windowGiven = true;
    options.frames = 90;
    options.screenshot = file.string();
    options.dataDir = (folder / "data").string();
    options.analytics = false;
    ResetGameSingletons();
    {
        GameHost host(options);
        std::string error;
        if (!host.Start(error)) return SkipWithoutGl(error);
        host.GetEngine().GetLog().SetStderrEnabled(false);
        EXPECT_EQ(RunLevelWindowed(host, 2), 0);
        auto* ui = host.GetEngine().GetSystem<platform::UiSystem>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->FindVisible(AnalyticsConsentDialog::kLayout), nullptr)
            << "the question covers the level";
        host.GetEngine().Scenes().UnloadAll();
    }
    ResetGameSingletons();

    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto image = platform::Image::Decode(bytes, &error);
    ASSERT_TRUE(image) << file << ": " << error;
    EXPECT_EQ(image->width, 270);
    EXPECT_EQ(image->height, 540);
    // A drawn level has road, grass, cars and shading: many colours. An
    // empty frame or a flat dimming layer has a handful.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4)
        colours.insert(uint32_t(image->rgba[i]) << 16 | uint32_t(image->rgba[i + 1]) << 8 |
                       image->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace carline::test
