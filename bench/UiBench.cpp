// The interface's share of a frame: the home screen, a level's HUD and the
// pause dialog over it, drawn at phone resolution on Mesa's software
// renderer, with the interface batched (the default) and drawn as it first
// was, quad by quad with one program. Counters give the interface's fill
// (pixels its quads covered per screen pixel), quads and draw calls.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/core/GameSingletons.h"
#include "app/flow/CommandLine.h"
#include "app/flow/GameHost.h"
#include "devtools/automation/AutomationServer.h"
#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

using namespace carline;
using platform::Json;

namespace {

namespace fs = std::filesystem;

// User and system time of every thread of the process so far.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

enum Screen { kHome = 0, kLevel = 1, kPause = 2 };

struct WindowedGame {
    fs::path data = fs::temp_directory_path() / ("carline_uibench_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;
    std::unique_ptr<AutomationServer> server;

    ~WindowedGame() {
        server.reset();
        host.reset();
        // The next run starts a fresh game in this process.
        ResetGameSingletons();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    bool Open(std::string& error) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        host = std::make_unique<GameHost>(CommandLine::Parse(
            {"--automation", "--seed", "1", "--window", "1080x1920", "--data-dir", data.string(), "--assets",
             CARLINE_SOURCE_ASSETS, "--clock", "2026-03-02 10:00:00"}));
        if (!host->Start(error)) return false;
        host->GetEngine().GetLog().SetStderrEnabled(false);
        if (!host->GetEngine().GetSystem<platform::RenderSystem>()) {
            error = "no renderer";
            return false;
        }
        server = std::make_unique<AutomationServer>(*host);
        return true;
    }

    void Send(const Json& request) {
        Json reply = server->Handle(platform::WriteJson(request));
        if (!reply.value("ok", false)) throw std::runtime_error(platform::WriteJson(reply));
    }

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
    platform::Engine& engine = game.host->GetEngine();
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
    platform::Engine& engine = game.host->GetEngine();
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
