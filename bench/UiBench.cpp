// The interface's share of a frame: the home screen, a level's HUD and the
// pause dialog over it, drawn at phone resolution on Mesa's software
// renderer, with the interface batched (the default) and drawn as it first
// was, quad by quad with one program. Counters give the interface's fill
// (pixels its quads covered per screen pixel), quads and draw calls.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

using namespace carline;
using platform::Json;

namespace {

enum Screen { kHome = 0, kLevel = 1, kPause = 2 };

// The game on the bench assets in an off-screen window at phone resolution.
struct WindowedGame {
    std::unique_ptr<BenchGame> game;

    bool Open(std::string& error) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            game = std::make_unique<BenchGame>(
                false, std::vector<std::string>{"--window", "1080x1920", "--clock", "2026-03-02 10:00:00"});
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        if (!game->Engine().GetSystem<platform::RenderSystem>()) {
            error = "no renderer";
            return false;
        }
        return true;
    }

    void Send(const Json& request) { game->Send(request); }

    // A fresh player lands in level 1; the pause dialog and home are a tap away.
    void GoTo(Screen screen) {
        Send({{"cmd", "start"}});
        Send({{"cmd", "wait"}, {"seconds", 2}});
        if (screen == kLevel) return;
        Send({{"cmd", "back"}});
        Send({{"cmd", "wait"}, {"seconds", 1}});
        if (screen == kPause) return;
        Send({{"cmd", "click"}, {"node", "BtnReturnHome"}});
        Send({{"cmd", "wait"}, {"seconds", 3}});
    }
};

void BM_UiScreenFrame(benchmark::State& state) {
    WindowedGame game;
    std::string error;
    if (!game.Open(error)) {
        state.SkipWithError(("no windowed game: " + error).c_str());
        return;
    }
    game.GoTo(Screen(state.range(0)));
    platform::Engine& engine = game.game->Engine();
    auto& ui = *engine.GetSystem<platform::UiSystem>();
    auto& render = *engine.GetSystem<platform::RenderSystem>();
    ui.SetBatching(state.range(1) != 0);
    for (int i = 0; i < 5; ++i) {
        render.RequestRedraw();
        engine.Tick();
    }
    glFinish();
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        // Every frame drawn in full, as if something moved.
        render.RequestRedraw();
        engine.Tick();
        glFinish();
    }
    // The rasteriser's threads count: a software renderer fills on the CPU.
    state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
    const platform::UiFrameStats& s = ui.FrameStats();
    state.counters["ui_fill"] = s.FillRatio();
    state.counters["ui_quads"] = s.quadsDrawn;
    state.counters["ui_draws"] = s.drawCalls;
    state.counters["ui_layouts"] = s.textLayouts;
}
// Arguments: screen (0 home, 1 level, 2 pause dialog), batching (0 off, 1 on).
BENCHMARK(BM_UiScreenFrame)
    ->ArgsProduct({{kHome, kLevel, kPause}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The interface alone, drawn over the last frame into the window's buffer:
// what its quads cost to fill, without the scene under them.
void BM_UiOverlayOnly(benchmark::State& state) {
    WindowedGame game;
    std::string error;
    if (!game.Open(error)) {
        state.SkipWithError(("no windowed game: " + error).c_str());
        return;
    }
    game.GoTo(Screen(state.range(0)));
    platform::Engine& engine = game.game->Engine();
    auto& ui = *engine.GetSystem<platform::UiSystem>();
    ui.SetBatching(state.range(1) != 0);
    const platform::Screen& screen = engine.GetScreen();
    ui.Draw(screen.width, screen.height);
    glFinish();
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        ui.Draw(screen.width, screen.height);
        glFinish();
    }
    state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
    const platform::UiFrameStats& s = ui.FrameStats();
    state.counters["ui_fill"] = s.FillRatio();
    state.counters["ui_draws"] = s.drawCalls;
    state.counters["ui_layouts"] = s.textLayouts;
}
BENCHMARK(BM_UiOverlayOnly)
    ->ArgsProduct({{kHome, kLevel, kPause}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
