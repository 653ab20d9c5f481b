#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "devtools/levels/LevelVerifier.h"

namespace carline::test {

// The game's own assets copied into a private folder, so a test can write
// its own maps and guides without touching the source tree.
class PrivateAssetsTest : public ::testing::Test {
  protected:
    explicit PrivateAssetsTest(std::string prefix) : mPrefix(std::move(prefix)) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        mAssets = fs::temp_directory_path() / (mPrefix + std::to_string(::getpid()));
        fs::remove_all(mAssets);
        fs::path root;
        {
            LevelVerifier game(std::nullopt);
            std::string error;
            ASSERT_TRUE(game.Start(error)) << error;
            root = game.AssetsRoot();
        }
        fs::copy(root, mAssets, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(mAssets, ec);
    }

    std::filesystem::path MapFile(int level) const {
        return mAssets / "Map" / ("Map_" + std::to_string(level) + ".json");
    }
    std::filesystem::path GuideFile(int level) const {
        return mAssets / "MapGuidePaths" / ("MGP_" + std::to_string(level) + ".json");
    }

    std::filesystem::path mAssets;

  private:
    std::string mPrefix;
};

}  // namespace carline::test
