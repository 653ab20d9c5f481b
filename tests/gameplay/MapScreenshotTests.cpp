#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/flow/GameHost.h"
#include "app/flow/LevelRunner.h"

namespace carline::test {
namespace {

// A look check, not a gate: with CARLINE_MAP_SHOT=<png> (and a video driver,
// e.g. SDL_VIDEODRIVER=offscreen) it plays the start of level 2 in a window
// and writes what the player sees (CARLINE_MAP_SHOT_ASSETS picks the assets folder).
TEST(MapScreenshot, WritesTheTwoCarLevelWhenAsked) {
    const char* file = std::getenv("CARLINE_MAP_SHOT");
    if (!file || !*file) GTEST_SKIP() << "set CARLINE_MAP_SHOT to a PNG path to render the map";
    CommandLine options;
    options.windowWidth = 540;
    options.windowHeight = 1080;
    options.windowGiven = true;
    options.frames = 90;
    options.screenshot = file;
    options.dataDir = (std::filesystem::temp_directory_path() / "carline_map_shot").string();
    // Another assets folder, to look at a map that is not shipped.
    if (const char* assets = std::getenv("CARLINE_MAP_SHOT_ASSETS"); assets && *assets)
        options.assetsDir = assets;
    GameHost host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    EXPECT_EQ(RunLevelWindowed(host, 2), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace carline::test
