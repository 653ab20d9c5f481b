/*
 * Times the running game through a headless host: a frame with eight cars driving, and entering a
 * level. A temporary asset folder is built first, then the host is started on it, and an
 * automation server in the same process takes the JSON commands that open levels and draw paths.
 * The timed parts call the engine directly, so command handling is not measured. The cars are
 * reached through the LevelManager singleton, which is only useful once a level command has gone
 * through.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/flow/CommandLine.h"
#include "app/flow/GameFlowManager.h"
#include "app/flow/GameHost.h"
#include "devtools/automation/AutomationServer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/UCar.h"
#include "platform/core/Engine.h"

using namespace carline;
using platform::Json;

namespace {

namespace fs = std::filesystem;

// Eight cars in eight lanes of one long square: four colour cars whose paths
// stop short of their targets (so the level is never won) and two white and
// two black cars on fixed routes.
constexpr const char* kBusyMap = R"({"version":1,"name":"Bench","terrain":{"min":[-20,-45],"max":[20,45]},
 "areas":[{"id":"square","kind":"square","center":[0,0],"size":[34,84]}],
 "starts":[
  {"id":"s0","color":"red","position":[-14,-36]},{"id":"s1","color":"yellow","position":[-10,-36]},
  {"id":"s2","color":"blue","position":[-6,-36]},{"id":"s3","color":"green","position":[-2,-36]},
  {"id":"s4","color":"white","position":[2,-36]},{"id":"s5","color":"white","position":[6,-36]},
  {"id":"s6","color":"black","position":[10,-36]},{"id":"s7","color":"black","position":[14,-36]}],
 "ends":[
  {"id":"e0","color":"red","position":[-14,38]},{"id":"e1","color":"yellow","position":[-10,38]},
  {"id":"e2","color":"blue","position":[-6,38]},{"id":"e3","color":"green","position":[-2,38]},
  {"id":"e4","color":"white","position":[2,38]},{"id":"e5","color":"white","position":[6,38]},
  {"id":"e6","color":"black","position":[10,38]},{"id":"e7","color":"black","position":[14,38]}]})";

// Each route runs straight up its own lane from z -36 to z 30, which is 8 units short of the end
// marker at z 38. The X values must match the start positions in the map above.
constexpr const char* kBusyGuide = R"({
 "PositionsRed":[{"X":-14,"Y":3.2,"Z":-36},{"X":-14,"Y":3.2,"Z":30}],
 "PositionsYellow":[{"X":-10,"Y":2.8,"Z":-36},{"X":-10,"Y":2.8,"Z":30}],
 "PositionsBlue":[{"X":-6,"Y":3.0,"Z":-36},{"X":-6,"Y":3.0,"Z":30}],
 "PositionsGreen":[{"X":-2,"Y":2.6,"Z":-36},{"X":-2,"Y":2.6,"Z":30}],
 "PositionsWhite":[[{"X":2,"Y":2.4,"Z":-36},{"X":2,"Y":2.4,"Z":30}],[{"X":6,"Y":2.4,"Z":-36},{"X":6,"Y":2.4,"Z":30}]],
 "PositionsBlack":[[{"X":10,"Y":2.2,"Z":-36},{"X":10,"Y":2.2,"Z":30}],[{"X":14,"Y":2.2,"Z":-36},{"X":14,"Y":2.2,"Z":30}]]})";

constexpr int kBusyLevel = 99;

// The real assets plus the bench map as level 99, in a temporary folder.
struct BenchAssets {
    // The process id keeps the folders of two simultaneous runs apart. This member has to stay
    // above data, which is initialised from it.
    fs::path root = fs::temp_directory_path() / ("carline_bench_" + std::to_string(::getpid()));
    fs::path data = root / "data";

    BenchAssets() {
        const fs::path real = CARLINE_SOURCE_ASSETS;
        fs::create_directories(root / "assets" / "Map");
        fs::create_directories(root / "assets" / "MapGuidePaths");
        // Everything but the two map folders is linked to the real assets, which avoids copying
        // them.
        for (const auto& entry : fs::directory_iterator(real)) {
            const auto name = entry.path().filename();
            if (name != "Map" && name != "MapGuidePaths")
                fs::create_directory_symlink(entry.path(), root / "assets" / name);
        }
        // These two folders are real copies because the bench files are added to them; through a
        // link, the writes below would land in the source assets.
        for (const char* dir : {"Map", "MapGuidePaths"})
            for (const auto& entry : fs::directory_iterator(real / dir))
                fs::copy_file(entry.path(), root / "assets" / dir / entry.path().filename());
        // Each temporary stream is closed at the end of its statement, so both files are complete
        // before a host reads them.
        std::ofstream(root / "assets" / "Map" / "Map_99.json") << kBusyMap;
        std::ofstream(root / "assets" / "MapGuidePaths" / "MGP_99.json") << kBusyGuide;
    }
    ~BenchAssets() {
        // The error code overload keeps a failed clean-up from throwing out of the destructor. The
        // linked assets survive, since remove_all deletes a symbolic link and not its target.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

struct BenchGame {
    // Members are destroyed in reverse order: the server goes before the host it refers to, and
    // the folder is deleted last, once nothing uses it.
    BenchAssets assets;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<AutomationServer> server;

    BenchGame() {
        host = std::make_unique<GameHost>(
            CommandLine::Parse({"--headless", "--seed", "3", "--assets", (assets.root / "assets").string(),
                                "--data-dir", assets.data.string()}));
        std::string error;
        // If this throws, the members already built are still destroyed, so the temporary folder
        // is removed.
        if (!host->Start(error)) throw std::runtime_error(error);
        host->GetEngine().GetLog().SetStderrEnabled(false);
        server = std::make_unique<AutomationServer>(*host);
    }

    Json Send(const Json& request) {
        Json reply = server->Handle(platform::WriteJson(request));
        // A reply without an "ok" field counts as a failure, and the whole reply becomes the
        // exception text.
        if (!reply.value("ok", false)) throw std::runtime_error(platform::WriteJson(reply));
        return reply;
    }

    // Draws the four colour paths; the last release starts all eight cars.
    void DrawAll() {
        // The x values are the lanes of the four colour cars, and the single point sent for each
        // is where its guide route ends, at z 30.
        const std::pair<const char*, float> lanes[] = {
            {"red", -14.f}, {"yellow", -10.f}, {"blue", -6.f}, {"green", -2.f}};
        for (auto [colour, x] : lanes)
            Send({{"cmd", "draw"}, {"color", colour}, {"points", {{x, 30.f}}}});
    }

    // Sends every car from its start again once one has finished.
    void KeepDriving() {
        // One car out of the run state is enough to restart all of them. With no cars the flag
        // stays true and nothing happens.
        bool allRunning = true;
        for (UCar* car : LevelManager::Instance().Cars())
            allRunning = allRunning && car->State() == ECarState::ecs_run;
        if (allRunning) return;
        for (UCar* car : LevelManager::Instance().Cars())
            car->Move();
    }
};

void BM_LevelFrameEightCarsDriving(benchmark::State& state) {
    BenchGame game;
    game.Send({{"cmd", "level"}, {"n", kBusyLevel}});
    game.DrawAll();
    platform::Engine& engine = game.host->GetEngine();
    int driving = 0;
    for (UCar* car : LevelManager::Instance().Cars())
        driving += car->State() == ECarState::ecs_run;
    // Checked before the loop, because a level with parked cars would give a frame time that looks
    // good but means nothing.
    if (driving != 8) state.SkipWithError(("only " + std::to_string(driving) + " of 8 cars drive").c_str());
    for (auto _ : state) {
        // Only the tick is timed; looking for finished cars and restarting them happens while the
        // clock is paused.
        engine.Tick();
        state.PauseTiming();
        game.KeepDriving();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelFrameEightCarsDriving)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// From the scene load to a built level: the old level's scene torn down,
// then map, cars and guide paths (the two frames before the input opens).
void BM_EnterLevel(benchmark::State& state) {
    BenchGame game;
    platform::Engine& engine = game.host->GetEngine();
    const int level = int(state.range(0));
    // Enters the level once untimed, so that the first timed load already has an old level to tear
    // down, like the later ones.
    game.Send({{"cmd", "level"}, {"n", level}});
    for (auto _ : state) {
        GameFlowManager::LoadGameScene(level);
        engine.Tick();  // old scene out, "Game" built
        engine.Tick();  // level entered
        state.PauseTiming();
        if (!LevelManager::Instance().Map()) state.SkipWithError("the level was not built");
        state.ResumeTiming();
    }
}
// The argument is the level number. Level 99 is written by this bench; 12 and 7 are not, so they
// have to come from the copied maps.
BENCHMARK(BM_EnterLevel)->Arg(kBusyLevel)->Arg(12)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
