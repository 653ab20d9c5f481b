#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace platform {
class Engine;
}

namespace carline {

class GameHost;
class AutomationServer;

// The real assets plus a busy bench map as level 99 in a temporary folder:
// eight cars in eight lanes of one long square, four colour cars whose
// paths stop short of their targets (so the level is never won) and two
// white and two black cars on fixed routes.
struct BenchAssets {
    static constexpr int kBusyLevel = 99;

    std::filesystem::path root;
    std::filesystem::path data;

    BenchAssets();
    ~BenchAssets();
    BenchAssets(const BenchAssets&) = delete;
    BenchAssets& operator=(const BenchAssets&) = delete;
};

// CPU time of every thread of the process so far, in milliseconds: a
// software renderer's rasteriser threads count too.
double ProcessCpuMs();

// One game on the bench assets, driven through the automation commands.
// Headless unless `extraArgs` ask for a window.
struct BenchGame {
    BenchAssets assets;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<AutomationServer> server;

    explicit BenchGame(bool headless = true, const std::vector<std::string>& extraArgs = {});
    ~BenchGame();

    platform::Engine& Engine();
    platform::Json Send(const platform::Json& request);
    // Draws the four colour paths of the busy level; the last release starts all eight cars.
    void DrawAll();
    // Sends every car from its start again once one has finished.
    void KeepDriving();
    // How many cars are driving now.
    int Driving() const;
};

}  // namespace carline
