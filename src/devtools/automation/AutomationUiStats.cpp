// How much the interface fills: the last frame's quads, draw calls, program
// and picture switches and the pixels its quads covered, so a script can
// compare screens and the cost of a change without a profiler.

#include <algorithm>
#include <cmath>
#include <vector>

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace carline::automation {

using platform::Json;

namespace {

Json UiStats(AutomationServer& server, const Json& request) {
    platform::Engine& engine = server.GetEngine();
    auto* ui = engine.GetSystem<platform::UiSystem>();
    if (!ui) throw AutomationError("no interface");
    if (request.contains("batching")) {
        if (!request["batching"].is_boolean()) throw AutomationError("\"batching\" must be true or false");
        ui->SetBatching(request["batching"].get<bool>());
    }
    // One frame, drawn even when nothing changed, so the figures describe
    // the screen as it stands now.
    auto* render = engine.GetSystem<platform::RenderSystem>();
    if (render) render->RequestRedraw();
    server.Frame();
    const platform::Screen& screen = engine.GetScreen();
    const bool drawn = render != nullptr;
    const platform::UiFrameStats s = drawn ? ui->FrameStats() : ui->PlanFrame(screen.width, screen.height);
    Json reply = {{"source", drawn ? "drawn" : "planned"},
                  {"batching", ui->Batching()},
                  {"screen", Json::array({screen.width, screen.height})},
                  {"fill_ratio", std::round(s.FillRatio() * 1000.0) / 1000.0},
                  {"pixels_filled", std::llround(s.pixelsFilled)},
                  {"quads", s.quadsSubmitted},
                  {"quads_drawn", s.quadsDrawn},
                  {"skipped_transparent", s.skippedTransparent},
                  {"skipped_outside", s.skippedOutside},
                  {"skipped_covered", s.skippedCovered},
                  {"draw_calls", s.drawCalls},
                  {"program_switches", s.programSwitches},
                  {"texture_switches", s.textureSwitches},
                  {"clip_switches", s.clipSwitches},
                  {"text_layouts", s.textLayouts}};
    // The largest quads of the screen, to find what fills most.
    if (request.contains("largest")) {
        const int count = AutomationServer::Integer(request, "largest");
        std::vector<platform::UiSystem::UiQuadReport> quads;
        ui->PlanFrame(screen.width, screen.height, &quads);
        std::stable_sort(quads.begin(), quads.end(), [](auto& a, auto& b) { return a.pixels > b.pixels; });
        static const char* const kPrograms[] = {"plain", "shape", "text", "universal"};
        static const char* const kFates[] = {"drawn", "transparent", "outside", "covered"};
        Json list = Json::array();
        for (size_t i = 0; i < quads.size() && int(i) < count; ++i)
            list.push_back(
                {{"node", quads[i].node},
                 {"share",
                  std::round(quads[i].pixels / (double(screen.width) * screen.height) * 1000.0) / 1000.0},
                 {"program", kPrograms[int(quads[i].program)]},
                 {"alpha", std::round(quads[i].alpha * 100.f) / 100.f},
                 {"fate", kFates[int(quads[i].fate)]}});
        reply["largest"] = std::move(list);
    }
    return reply;
}

}  // namespace

void RegisterUiStatsAutomation(AutomationRegistry& registry) {
    registry.AddCommand({"ui_stats", UiStats});
}

}  // namespace carline::automation
