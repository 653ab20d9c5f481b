/*
 * Builds a throwaway game for a benchmark and drives it by command. An asset tree is laid out in
 * the temp folder first, then the host is started on it and the automation server is attached to
 * that host. Commands go through Send as JSON text, while the car helpers read the shared
 * LevelManager directly. Game singletons are process-wide, so they are reset before a game is
 * built and again after it is torn down, and two games must not overlap.
 */
#include "BenchGame.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <stdexcept>

#include "devtools/automation/AutomationServer.h"
#include "flow/CommandLine.h"
#include "flow/GameHooks.h"
#include "flow/GameHost.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/car/UCar.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Engine.h"

namespace carline {

namespace fs = std::filesystem;
using platform::Json;

namespace {

// Each start at z -36 faces its end at z 38 in the same lane, with lanes 4 apart from x -14 to 14.
// The x values must agree with the guide below and with DrawAll.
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

// Paths end at z 30, 8 short of the ends. White and black hold a list of paths, since two cars
// share each colour.
constexpr const char* kBusyGuide = R"({
 "PositionsRed":[{"X":-14,"Y":3.2,"Z":-36},{"X":-14,"Y":3.2,"Z":30}],
 "PositionsYellow":[{"X":-10,"Y":2.8,"Z":-36},{"X":-10,"Y":2.8,"Z":30}],
 "PositionsBlue":[{"X":-6,"Y":3.0,"Z":-36},{"X":-6,"Y":3.0,"Z":30}],
 "PositionsGreen":[{"X":-2,"Y":2.6,"Z":-36},{"X":-2,"Y":2.6,"Z":30}],
 "PositionsWhite":[[{"X":2,"Y":2.4,"Z":-36},{"X":2,"Y":2.4,"Z":30}],[{"X":6,"Y":2.4,"Z":-36},{"X":6,"Y":2.4,"Z":30}]],
 "PositionsBlack":[[{"X":10,"Y":2.2,"Z":-36},{"X":10,"Y":2.2,"Z":30}],[{"X":14,"Y":2.2,"Z":-36},{"X":14,"Y":2.2,"Z":30}]]})";

}  // namespace

BenchAssets::BenchAssets() {
    static int made = 0;
    // The process id separates concurrent runs, and the counter separates several games within one
    // run.
    root = fs::temp_directory_path() /
           ("carline_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    data = root / "data";
    const fs::path real = CARLINE_SOURCE_ASSETS;
    fs::create_directories(root / "assets" / "Map");
    fs::create_directories(root / "assets" / "MapGuidePaths");
    // Everything else is linked rather than copied. These two folders must be real ones, or the
    // bench level would be written into the source assets.
    for (const auto& entry : fs::directory_iterator(real)) {
        const auto name = entry.path().filename();
        if (name != "Map" && name != "MapGuidePaths")
            fs::create_directory_symlink(entry.path(), root / "assets" / name);
    }
    for (const char* dir : {"Map", "MapGuidePaths"})
        for (const auto& entry : fs::directory_iterator(real / dir))
            fs::copy_file(entry.path(), root / "assets" / dir / entry.path().filename());
    // Written after the copying, so it replaces any copied file of that name. The temporary stream
    // closes at the end of the statement, before the game reads the file.
    std::ofstream(root / "assets" / "Map" / ("Map_" + std::to_string(kBusyLevel) + ".json")) << kBusyMap;
    std::ofstream(root / "assets" / "MapGuidePaths" / ("MGP_" + std::to_string(kBusyLevel) + ".json"))
        << kBusyGuide;
}

BenchAssets::~BenchAssets() {
    std::error_code ec;
    // Removes the links themselves, not the assets they point to. The error code keeps a failed
    // removal from throwing out of the destructor.
    fs::remove_all(root, ec);
}

BenchGame::BenchGame(bool headless, const std::vector<std::string>& extraArgs) {
    ResetGameSingletons();
    InstallGameHooks();
    // Played through the automation, which also keeps the first-start
    // analytics question from covering the board.
    std::vector<std::string> args = {
        "--automation",      "--seed", "3", "--assets", (assets.root / "assets").string(), "--data-dir",
        assets.data.string()};
    if (headless) args.push_back("--headless");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    CommandLine options = CommandLine::Parse(args);
    if (!options.error.empty()) throw std::runtime_error(options.error);
    host = std::make_unique<GameHost>(options);
    std::string error;
    // A throw here skips ~BenchGame, but the members already built are still destroyed, so the
    // temp folder goes too.
    if (!host->Start(error)) throw std::runtime_error(error);
    host->GetEngine().GetLog().SetStderrEnabled(false);
    server = std::make_unique<AutomationServer>(*host);
}

BenchGame::~BenchGame() {
    // The server was built on the host, so it goes first. The assets, being a member, outlive
    // both.
    server.reset();
    host.reset();
    // The next game on the bench starts from scratch.
    ResetGameSingletons();
}

platform::Engine& BenchGame::Engine() {
    return host->GetEngine();
}

Json BenchGame::Send(const Json& request) {
    Json reply = server->Handle(platform::WriteJson(request));
    // A reply without "ok" counts as a refusal, and the whole reply becomes the exception text.
    if (!reply.value("ok", false)) throw std::runtime_error(platform::WriteJson(reply));
    return reply;
}

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

void BenchGame::DrawAll() {
    const std::pair<const char*, float> lanes[] = {
        {"red", -14.f}, {"yellow", -10.f}, {"blue", -6.f}, {"green", -2.f}};
    // A single point per lane is enough, such as (-14, 30) for red.
    for (auto [colour, x] : lanes)
        Send({{"cmd", "draw"}, {"color", colour}, {"points", {{x, 30.f}}}});
}

void BenchGame::KeepDriving() {
    bool allRunning = true;
    for (UCar* car : LevelManager::Instance().Cars())
        allRunning = allRunning && car->State() == ECarState::ecs_run;
    // With no cars this returns too. Otherwise one stopped car makes all of them move, including
    // those still running, which keeps the load at the full set.
    if (allRunning) return;
    for (UCar* car : LevelManager::Instance().Cars())
        car->Move();
}

int BenchGame::Driving() const {
    int driving = 0;
    for (UCar* car : LevelManager::Instance().Cars())
        driving += car->State() == ECarState::ecs_run;
    return driving;
}

}  // namespace carline
