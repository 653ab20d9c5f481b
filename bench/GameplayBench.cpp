#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "flow/GameFlowManager.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Engine.h"

using namespace carline;
using platform::Json;

namespace {

constexpr int kBusyLevel = BenchAssets::kBusyLevel;

void BM_LevelFrameEightCarsDriving(benchmark::State& state) {
    BenchGame game;
    game.Send({{"cmd", "level"}, {"n", kBusyLevel}});
    game.DrawAll();
    platform::Engine& engine = game.Engine();
    const int driving = game.Driving();
    if (driving != 8) state.SkipWithError(("only " + std::to_string(driving) + " of 8 cars drive").c_str());
    for (auto _ : state) {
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
    platform::Engine& engine = game.Engine();
    const int level = int(state.range(0));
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
BENCHMARK(BM_EnterLevel)->Arg(kBusyLevel)->Arg(12)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
