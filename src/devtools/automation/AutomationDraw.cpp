#include <cmath>

#include "devtools/automation/AutomationCommands.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace carline::automation {

using platform::Json;

namespace {

// Screen distance between two finger samples: above the game's drag
// threshold (about 22.4 px), so every sample can add a point.
constexpr float kDefaultSpacing = 30.f;
constexpr int kMaxSamples = 100'000;

std::vector<glm::vec3> GroundPoints(const Json& request) {
    auto it = request.find("points");
    if (it == request.end() || !it->is_array() || it->empty())
        throw AutomationError("\"points\" must be a non-empty array of [x, z]");
    // Every point takes at least one sample: refuse a longer list before reading it.
    if (it->size() > size_t(kMaxSamples))
        throw AutomationError("the path is too long to draw (" + std::to_string(it->size()) +
                              " points, at most " + std::to_string(kMaxSamples) + " samples)");
    std::vector<glm::vec3> points;
    for (const Json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw AutomationError("each point must be [x, z]");
        const float x = p[0].get<float>(), z = p[1].get<float>();
        if (!std::isfinite(x) || !std::isfinite(z)) throw AutomationError("points must be finite");
        points.push_back({x, GameGlobal::GroundHeight, z});
    }
    return points;
}

}  // namespace

// Presses on the car, drags the finger through the world points at ground
// height (one frame per sample, samples about `spacing` pixels apart on
// screen) and lets go.
Json Draw(AutomationServer& server, const Json& request) {
    const std::string color = AutomationServer::String(request, "color");
    const int index = request.contains("index") ? AutomationServer::Integer(request, "index") : 0;
    float spacing = kDefaultSpacing;
    if (request.contains("spacing")) spacing = float(AutomationServer::Number(request, "spacing"));
    if (!(spacing >= 1.f)) throw AutomationError("\"spacing\" must be at least 1 pixel");
    const std::vector<glm::vec3> points = GroundPoints(request);
    platform::Camera& camera = LevelCamera(server);
    UCar& car = FindCar(color, index);
    auto* input = server.GetEngine().GetSystem<platform::Input>();
    if (!input) throw AutomationError("the engine has no input system");
    platform::Ref<UCar> carRef(&car);

    // The whole drag is planned before the finger goes down, so a path that
    // is too long is refused at once and never leaves the finger pressed.
    const glm::vec3 carPos = car.GetTransform().Position();
    std::vector<int> steps;
    steps.reserve(points.size());
    int samples = 0;
    glm::vec3 from{carPos.x, GameGlobal::GroundHeight, carPos.z};
    for (const glm::vec3& to : points) {
        const float pixels = glm::length(ToScreen(camera, to) - ToScreen(camera, from));
        const float wanted = std::ceil(pixels / spacing);
        if (!(wanted <= float(kMaxSamples - samples)))
            throw AutomationError("the path is too long to draw (more than " + std::to_string(kMaxSamples) +
                                  " samples)");
        steps.push_back(std::max(1, int(wanted)));
        samples += steps.back();
        if (samples > kMaxSamples)
            throw AutomationError("the path is too long to draw (more than " + std::to_string(kMaxSamples) +
                                  " samples)");
        from = to;
    }

    glm::vec2 screen = ToScreen(camera, carPos);
    input->InjectPointer(platform::PointerAction::Press, screen.x, screen.y);
    server.Frame();
    from = {carPos.x, GameGlobal::GroundHeight, carPos.z};
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& to = points[i];
        for (int k = 1; k <= steps[i]; ++k) {
            screen = ToScreen(camera, glm::mix(from, to, float(k) / float(steps[i])));
            input->InjectPointer(platform::PointerAction::Move, screen.x, screen.y);
            server.Frame();
        }
        from = to;
    }
    input->InjectPointer(platform::PointerAction::Release, screen.x, screen.y);
    server.Frame();

    Json reply{{"color", color}, {"samples", samples}};
    if (UCar* drawn = carRef.Get(); drawn && drawn->Line()) {
        reply["points"] = drawn->Line()->PointCount();
        reply["locked"] = drawn->Line()->IsLock();
        reply["state"] = CarStateName(drawn->State());
    }
    return reply;
}

}  // namespace carline::automation
