// Whole game frames as the player sees them, at 1080x1920 in a window of
// SDL's off-screen driver (Mesa's software renderer stands in for a weak
// phone GPU): the home screen, a level before any path is drawn, and the
// busy bench level with its eight cars driving and parking confetti going off.
// Every frame is drawn (the renderer's skipping of unchanged frames is
// bypassed), so the figures are the cost of one full frame. Reported:
//   median_ms    wall time of a frame until the GPU has finished it
//   process_cpu_ms CPU time of the whole process in it, the renderer's
//                threads included (steadier than wall time on a busy machine)
//   own_code_ms  CPU time of our own code in it (the frame's update on the
//                main thread, plus gathering and sorting the scene)
//   update_ms    of which the update (input, scripts, physics, tweens, particles)
//   scene_ms     and the rest: gathering, culling and sorting the scene
//   render_cpu_ms the render system's side of the frame, GL calls included
//   shadow_passes shadow maps drawn per frame

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include "BenchGame.h"
#include "flow/GameFlowManager.h"
#include "gameplay/support/UEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Scene.h"

#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"

using namespace carline;

namespace {

double CpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// Runs first in the frame's drawing phase: notes the CPU time the update took.
class UpdateProbe : public platform::EngineSystem {
  public:
    int Priority() const override { return INT_MIN; }
    void BeginFrame(platform::Engine&) override { mStart = ThreadCpuMs(); }
    void Render(platform::Engine&) override { updateMs = ThreadCpuMs() - mStart; }
    double updateMs = 0.0;

  private:
    double mStart = 0.0;
};

enum class View { Home, LevelReady, LevelDriving };
constexpr int kReadyLevel = 12;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

const char* QualityName(int q) {
    static const char* names[] = {"low", "medium", "high"};
    return names[std::clamp(q, 0, 2)];
}

void BM_GameFrame(benchmark::State& state) {
    const auto view = View(state.range(0));
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<std::string> args = {"--window", "1080x1920"};
    if (state.range(1) >= 0) args.insert(args.end(), {"--quality", QualityName(int(state.range(1)))});
    BenchGame game(false, args);
    platform::Engine& engine = game.Engine();
    auto* render = engine.GetSystem<platform::RenderSystem>();
    if (!render || !render->HasContext()) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    auto& probe = engine.AddSystem<UpdateProbe>();

    if (view == View::Home) {
        game.Send({{"cmd", "start"}});
        if (engine.ActiveScene().Name() != GameFlowManager::kHomeScene) {
            GameFlowManager::ReturnHome();
            game.Send({{"cmd", "wait"}, {"seconds", 3}});
        }
        if (engine.ActiveScene().Name() != GameFlowManager::kHomeScene) {
            state.SkipWithError("the home screen did not open");
            return;
        }
    } else {
        // Before drawing: a real level's board; driving: the busy bench level.
        game.Send(
            {{"cmd", "level"}, {"n", view == View::LevelReady ? kReadyLevel : BenchAssets::kBusyLevel}});
        if (view == View::LevelDriving) {
            game.DrawAll();
            if (game.Driving() != 8) {
                state.SkipWithError("not all eight cars drive");
                return;
            }
        }
    }
    // Confetti where the cars park, one burst after another.
    const glm::vec3 pads[] = {{-14.f, 0.f, 38.f}, {-6.f, 0.f, 38.f}, {2.f, 0.f, 38.f}, {10.f, 0.f, 38.f}};
    int frame = 0;
    auto step = [&] {
        if (view == View::LevelDriving) {
            game.KeepDriving();
            if (frame % 20 == 0)
                UEffectManager::Instance().PlayEffectInWorld("Effect/Prefabs_3d/3D_05_succeed", true,
                                                             pads[(frame / 20) % 4], glm::quat(1, 0, 0, 0),
                                                             false, 1.25f);
        }
        ++frame;
        render->RequestRedraw();
        engine.Tick();
        glFinish();
    };
    for (int i = 0; i < 30; ++i)
        step();

    std::vector<double> wall, own, update, scene, cpu, process;
    double shadowPasses = 0, particles = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double p0 = ProcessCpuMs();
        step();
        process.push_back(ProcessCpuMs() - p0);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const platform::RenderStats& st = render->Stats();
        update.push_back(probe.updateMs);
        scene.push_back(st.gatherMs + st.collectMs);
        own.push_back(probe.updateMs + st.gatherMs + st.collectMs);
        cpu.push_back(st.cpuMs);
        shadowPasses += st.shadowPasses;
        particles += st.particles;
    }
    const double n = double(std::max<size_t>(wall.size(), 1));
    state.counters["median_ms"] = Median(wall);
    state.counters["process_cpu_ms"] = Median(process);
    state.counters["own_code_ms"] = Median(own);
    state.counters["update_ms"] = Median(update);
    state.counters["scene_ms"] = Median(scene);
    state.counters["render_cpu_ms"] = Median(cpu);
    state.counters["shadow_passes"] = shadowPasses / n;
    state.counters["particles"] = particles / n;
    state.counters["cameras"] = render->Stats().cameras;
    if (const char* dir = std::getenv("CARLINE_FRAME_SNAPSHOTS")) {
        static const char* views[] = {"home", "ready", "driving"};
        render->Screenshot(std::string(dir) + "/" + views[state.range(0)] + "-" +
                           (state.range(1) >= 0 ? QualityName(int(state.range(1))) : "default") + ".png");
    }
}
// Arguments: the view (home, level ready, level driving) and the quality
// (low, medium, high; -1: the game's own choice).
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
