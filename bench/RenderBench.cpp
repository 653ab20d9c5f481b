// Rendering one frame of a level-sized scene (about 60 meshes, 8 line
// ribbons, 3 particle systems) at phone resolution with Mesa's software
// renderer, and the CPU time our side of it takes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

const glm::vec4 kRed{0.93f, 0.27f, 0.25f, 1.f}, kYellow{0.99f, 0.79f, 0.2f, 1.f},
    kBlue{0.25f, 0.55f, 0.96f, 1.f}, kGreen{0.33f, 0.8f, 0.38f, 1.f};

// Adds one object with a coloured mesh and returns its renderer, so that the caller can go on to
// change shading or shadows. The mesh name doubles as the object's name.
MeshRenderer& Shape(Scene& s, const char* mesh, glm::vec3 pos, glm::vec3 scale, glm::vec4 color,
                    glm::vec3 euler = glm::vec3(0.f)) {
    GameObject& go = s.CreateObject(mesh);
    go.GetTransform().SetPosition(pos);
    go.GetTransform().SetEulerAngles(euler);
    go.GetTransform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMeshName(mesh);
    r.GetMaterial()->color = color;
    return r;
}

// A smooth path through control points (Catmull-Rom), like a drawn finger path.
std::vector<glm::vec3> Path(std::vector<glm::vec3> ctrl, float y) {
    // For n control points the result has 8 * (n - 1) + 1 points, so six give 41. The list must
    // not be empty, because the last point is read without a check.
    std::vector<glm::vec3> out;
    // Written as i + 1 < size because size is unsigned, and size - 1 would wrap round for an empty
    // list.
    for (size_t i = 0; i + 1 < ctrl.size(); ++i) {
        // Each segment runs from p1 to p2, with p0 and p3 as the neighbours that shape the bend.
        // At both ends of the path the missing neighbour is replaced by the end point itself.
        const glm::vec3 p0 = ctrl[i ? i - 1 : 0], p1 = ctrl[i], p2 = ctrl[i + 1];
        const glm::vec3 p3 = ctrl[std::min(i + 2, ctrl.size() - 1)];
        // t goes from 0 to 7/8 and leaves out 1, since the next segment begins on that same point.
        // Including it would put duplicates in the line.
        for (int k = 0; k < 8; ++k) {
            const float t = float(k) / 8.f, t2 = t * t, t3 = t2 * t;
            // At t = 0 this is exactly p1, so the path passes through each control point. Halfway,
            // at t = 0.5, the weights of p0 to p3 are -1/16, 9/16, 9/16 and -1/16.
            glm::vec3 p = 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
            // The heights of the control points are discarded, which keeps the whole line flat at
            // y.
            p.y = y;
            out.push_back(p);
        }
    }
    // Closes the path on the last control point, which the loop never reaches.
    out.push_back({ctrl.back().x, y, ctrl.back().z});
    return out;
}

LineRenderer& Line(Scene& s, std::vector<glm::vec3> pts, glm::vec4 color, float width) {
    auto& line = s.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions(pts);
    line.SetWidth(width, width);
    line.SetColor(color);
    return line;
}

ParticleSystem& Effect(Scene& s, glm::vec3 pos) {
    GameObject& go = s.CreateObject("Fx");
    go.GetTransform().SetPosition(pos);
    auto& ps = go.AddComponent<ParticleSystem>();
    // Stopped as soon as it is added, so that the caller can fill in the settings; BuildLevel
    // plays all the effects together at its end.
    ps.Stop(false, true);
    return ps;
}

// The test level: a grid of roads on grass, houses, trees, cones, four toy
// cars with their drawn paths and parking pads, guide lines, and sparks,
// fire with smoke, and confetti.
void BuildLevel(Scene& s) {
    GameObject& camObj = s.CreateObject("Main Camera");
    camObj.GetTransform().SetPosition({0.f, 40.6f, -22.6f});
    // Pitched 62 degrees down from a height of 40.6, the view axis meets the ground about 40.6 /
    // tan 62 = 21.6 units ahead, near z -1, where the middle road lies.
    camObj.GetTransform().SetEulerAngles({62.f, 0.f, 0.f});
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 36.f;
    cam.nearClip = 1.f;
    cam.farClip = 200.f;
    cam.backgroundColor = {0.62f, 0.84f, 0.98f, 1.f};
    GameObject& sun = s.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({52.f, -35.f, 0.f});
    sun.AddComponent<Light>();

    Shape(s, "plane", {0.f, 0.f, 0.f}, {34.f, 1.f, 48.f}, {0.56f, 0.82f, 0.44f, 1.f});
    const glm::vec4 road{0.45f, 0.47f, 0.54f, 1.f};
    for (float z : {-9.f, -1.f, 7.f})
        Shape(s, "box", {0.f, 0.05f, z}, {17.f, 0.1f, 2.6f}, road);
    // These cross the three roads above at the same height and in the same colour, so neither
    // stands out where they overlap.
    for (float x : {-5.f, 5.f})
        Shape(s, "box", {x, 0.05f, -1.f}, {2.6f, 0.1f, 24.f}, road);
    for (float x : {-5.f, 5.f})
        for (float z : {-12.f, -6.5f, -3.5f, 1.5f, 4.5f, 9.5f}) {
            // The road boxes are centred at 0.05 and are 0.1 high, so their top is at 0.1 and the
            // marks lie just 0.001 above it. That gap is too small to rely on at this camera
            // distance, hence the depth offset.
            auto& mark = Shape(s, "plane", {x, 0.101f, z}, {0.16f, 1.f, 1.1f}, glm::vec4(1.f));
            mark.GetMaterial()->shading = Shading::Unlit;
            mark.GetMaterial()->depthOffset = 1;
            mark.castShadows = false;
        }
    const glm::vec4 houseColors[] = {{0.98f, 0.9f, 0.78f, 1.f},
                                     {0.85f, 0.9f, 1.f, 1.f},
                                     {1.f, 0.85f, 0.85f, 1.f},
                                     {0.9f, 1.f, 0.86f, 1.f}};
    const glm::vec4 roofColors[] = {kRed * 0.85f, kBlue * 0.85f, glm::vec4(0.6f, 0.4f, 0.3f, 1.f),
                                    kGreen * 0.8f};
    // Counts the houses across both loops, 0 to 3, and picks the wall and roof colours; each
    // colour list therefore needs an entry per house.
    int h = 0;
    for (float z : {-5.f, 3.f})
        for (float x : {-1.9f, 1.9f}) {
            Shape(s, "roundedBox", {x, 0.8f, z}, {2.4f, 1.6f, 2.6f}, houseColors[h]);
            // Scaling the shared colours for the roofs scaled their alpha too, so it is set back
            // to 1 here. Odd-numbered houses have the roof turned round by 180 degrees.
            Shape(s, "wedge", {x, 2.f, z}, {2.6f, 0.8f, 2.8f}, glm::vec4(glm::vec3(roofColors[h]), 1.f),
                  {0.f, h % 2 ? 180.f : 0.f, 0.f});
            ++h;
        }
    const glm::vec2 trees[] = {{-7.6f, -5.f}, {7.6f, -5.f}, {-7.6f, 3.f}, {7.6f, 3.f},   {-7.6f, -12.f},
                               {7.6f, 11.f},  {0.f, 10.5f}, {2.6f, 12.f}, {-2.8f, 11.f}, {7.4f, -12.5f}};
    // The second component of each tree position is the world z, not a height.
    for (const glm::vec2& t : trees) {
        Shape(s, "cylinder", {t.x, 0.45f, t.y}, {0.35f, 0.9f, 0.35f}, {0.55f, 0.38f, 0.25f, 1.f});
        Shape(s, "sphere", {t.x, 1.5f, t.y}, glm::vec3(1.5f), {0.3f, 0.68f, 0.32f, 1.f});
    }
    for (int i = 0; i < 4; ++i)
        Shape(s, "cone", {-1.2f + float(i) * 0.8f, 0.45f, 7.9f}, {0.5f, 0.8f, 0.5f}, {1.f, 0.5f, 0.15f, 1.f});
    Shape(s, "roundedBox", {6.4f, 0.45f, -3.6f}, glm::vec3(0.9f), {0.72f, 0.52f, 0.32f, 1.f});
    Shape(s, "roundedBox", {-6.4f, 0.45f, 1.6f}, glm::vec3(0.9f), {0.72f, 0.52f, 0.32f, 1.f});

    // The route starts at pos, runs through the via points and ends at target. The heading is a
    // yaw in degrees: 0 faces along +z and 90 along +x, so it should agree with the first stretch
    // of the route.
    struct Car {
        glm::vec3 pos;
        float heading;
        glm::vec4 color;
        glm::vec3 target;
        std::vector<glm::vec3> via;
    };
    const Car cars[] = {
        {{-5.f, 0.1f, -12.f},
         0.f,
         kRed,
         {5.f, 0.f, 9.8f},
         {{-5.f, 0, -3.f}, {-3.f, 0, -1.f}, {3.f, 0, -1.f}, {5.f, 0, 1.f}}},
        {{5.f, 0.1f, -12.f},
         0.f,
         kYellow,
         {-5.f, 0.f, 9.8f},
         {{5.f, 0, -10.f}, {3.f, 0, -9.f}, {-3.f, 0, -9.f}, {-5.f, 0, -7.f}, {-5.f, 0, 4.f}}},
        {{7.8f, 0.1f, 7.f},
         -90.f,
         kBlue,
         {0.f, 0.f, -9.f},
         {{3.f, 0, 7.f}, {5.f, 0, 5.f}, {5.f, 0, -7.f}, {3.f, 0, -9.f}}},
        {{-7.8f, 0.1f, -1.f},
         90.f,
         kGreen,
         {0.5f, 0.f, 7.f},
         {{-5.f, 0, -1.f}, {-5.f, 0, 5.f}, {-3.f, 0, 7.f}}},
    };
    const float heights[] = {0.19f, 0.15f, 0.17f, 0.13f};  // one height per colour, so lines never fight
    for (int i = 0; i < 4; ++i) {
        const Car& c = cars[i];
        auto& car = Shape(s, "Models/ToyCar", c.pos, glm::vec3(1.f), glm::vec4(1.f), {0.f, c.heading, 0.f});
        // Shape has given the car a white colour; the colour of its route goes on material 0.
        car.GetMaterial(0)->color = c.color;
        auto& pad =
            Shape(s, "cylinder", {c.target.x, 0.11f, c.target.z}, {1.9f, 0.02f, 1.9f}, c.color * 0.9f);
        // The pad is a flat marker on the road, so it takes no lighting and casts no shadow.
        pad.GetMaterial()->shading = Shading::Unlit;
        pad.castShadows = false;
        std::vector<glm::vec3> ctrl = {c.pos};
        ctrl.insert(ctrl.end(), c.via.begin(), c.via.end());
        ctrl.push_back(c.target);
        // The first half is drawn so far; the level's guide line shows the rest faintly.
        auto full = Path(ctrl, heights[i]);
        // Keeps the first two thirds of the points, rounded down: the red car's six control points
        // give 41 path points, of which 27 are drawn.
        Line(s, std::vector<glm::vec3>(full.begin(), full.begin() + long(full.size() * 2 / 3)), c.color,
             0.55f);
        // The guide follows the whole route at height 0.12, below the lowest drawn line at 0.13,
        // so the coloured line lies on top where both run.
        auto guide = Path(ctrl, 0.12f);
        auto& g = Line(s, guide, {1.f, 1.f, 1.f, 0.5f}, 0.3f);
        // Needed for the guide's alpha of 0.5 to show as half transparent.
        g.GetMaterial()->blend = BlendMode::Alpha;
    }

    // Crash sparks: fast, short, stretched along their motion, falling.
    auto& sparks = Effect(s, {0.f, 0.6f, -1.f});
    sparks.main.duration = 0.8f;
    sparks.main.startLifetime = MinMax(0.25f, 0.6f);
    sparks.main.startSpeed = MinMax(4.f, 9.f);
    sparks.main.startSize = MinMax(0.08f, 0.16f);
    sparks.main.startColor.min = {1.f, 0.9f, 0.4f, 1.f};
    sparks.main.startColor.max = {1.f, 0.55f, 0.15f, 1.f};
    sparks.main.gravityModifier = 1.2f;
    sparks.shape.type = ParticleShape::Hemisphere;
    sparks.shape.radius = 0.2f;
    // With no steady rate, the sparks come from the burst of 40 to 60 at time 0 alone.
    sparks.emission.rateOverTime = 0.f;
    sparks.emission.bursts = {{0.f, MinMax(40.f, 60.f)}};
    sparks.renderer.mode = ParticleRenderMode::Stretched;
    sparks.renderer.velocityScale = 0.06f;
    // Pairs of life fraction and alpha: the sparks stay fully visible for 70 percent of their life
    // and then fade out.
    sparks.colorOverLifetime.alphas = {{0.f, 1.f}, {0.7f, 1.f}, {1.f, 0.f}};
    // A burning car: fire with smoke rising above it.
    auto& fire = Effect(s, {-6.5f, 0.5f, -6.f});
    fire.main.startLifetime = MinMax(0.4f, 0.8f);
    fire.main.startSpeed = MinMax(1.f, 2.2f);
    fire.main.startSize = MinMax(0.6f, 1.1f);
    fire.main.startColor.min = {1.f, 0.75f, 0.2f, 1.f};
    fire.main.startColor.max = {1.f, 0.35f, 0.08f, 1.f};
    fire.shape.angle = 12.f;
    fire.shape.radius = 0.4f;
    fire.emission.rateOverTime = 40.f;
    fire.sizeOverLifetime = Curve({{0.f, 0.6f}, {0.3f, 1.f}, {1.f, 0.2f}});
    // Starting and ending at zero alpha keeps the flames from popping in and out.
    fire.colorOverLifetime.alphas = {{0.f, 0.f}, {0.15f, 0.9f}, {1.f, 0.f}};
    // Sits at the same x and z as the fire but 0.9 higher, so the smoke begins above the flames.
    auto& smoke = Effect(s, {-6.5f, 1.4f, -6.f});
    smoke.main.startLifetime = MinMax(1.4f, 2.2f);
    smoke.main.startSpeed = MinMax(0.8f, 1.5f);
    smoke.main.startSize = MinMax(0.8f, 1.3f);
    smoke.main.startColor = ColorRange(glm::vec4(0.35f, 0.35f, 0.38f, 0.7f));
    smoke.main.startRotation = MinMax(0.f, 360.f);
    smoke.rotationOverLifetime = MinMax(-30.f, 30.f);
    smoke.shape.angle = 15.f;
    smoke.shape.radius = 0.3f;
    smoke.emission.rateOverTime = 12.f;
    // A puff swells to more than four times its starting size, from a factor of 0.5 to 2.2.
    smoke.sizeOverLifetime = Curve({{0.f, 0.5f}, {1.f, 2.2f}});
    smoke.colorOverLifetime.alphas = {{0.f, 0.f}, {0.2f, 1.f}, {1.f, 0.f}};
    smoke.renderer.blend = BlendMode::Alpha;
    smoke.renderer.texture = "sprite:puff";
    // Parking confetti and glitter.
    auto& confetti = Effect(s, {5.f, 1.f, 9.8f});
    confetti.main.duration = 1.5f;
    confetti.main.startLifetime = MinMax(1.2f, 2.f);
    confetti.main.startSpeed = MinMax(5.f, 8.f);
    confetti.main.startSize = MinMax(0.15f, 0.28f);
    confetti.main.startRotation = MinMax(0.f, 360.f);
    confetti.main.startColor.palette = {
        kRed, kYellow, kBlue, kGreen, {1.f, 1.f, 1.f, 1.f}, {0.9f, 0.4f, 0.9f, 1.f}};
    confetti.main.gravityModifier = 0.6f;
    confetti.main.drag = 1.2f;
    confetti.rotationOverLifetime = MinMax(-400.f, 400.f);
    confetti.shape.angle = 35.f;
    confetti.shape.radius = 0.3f;
    // As with the sparks, everything comes from one burst, here a fixed 80 pieces.
    confetti.emission.rateOverTime = 0.f;
    confetti.emission.bursts = {{0.f, 80.f}};
    confetti.renderer.blend = BlendMode::Alpha;
    confetti.renderer.texture = "sprite:square";
    // Played only now that each effect has its settings. An effect added above has to join this
    // list, or it stays stopped and adds no load.
    for (ParticleSystem* ps : {&sparks, &fire, &smoke, &confetti})
        ps->Play(false);
}

// An engine with an offscreen window, a render system and the test level. The engine owns both
// systems; the two raw pointers are valid only as long as it lives.
struct GlWorld {
    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    RenderSystem* render = nullptr;

    // Returns false when the window does not open. In that case render is still null and no level
    // has been built, so the caller must stop there.
    bool Open(int msaa, int width, int height) {
        EngineConfig config;
        config.headless = false;
        engine = std::make_unique<Engine>(config);
        WindowConfig wc;
        // Lets the benchmark run on a machine without a display.
        wc.videoDriver = "offscreen";
        wc.width = width;
        wc.height = height;
        // Waiting for a display refresh would cap the frame rate and hide the real cost.
        wc.vsync = false;
        wc.msaaSamples = msaa;
        window = &engine->AddSystem<Window>(*engine, wc);
        if (!window->IsOpen()) return false;
        // Added after the window has been checked, since rendering needs the GL context that comes
        // with it.
        render = &engine->AddSystem<RenderSystem>(*engine);
        BuildLevel(engine->ActiveScene());
        return true;
    }
};

void BM_RenderLevelFrame(benchmark::State& state) {
    GlWorld w;
    if (!w.Open(int(state.range(0)), 1080, 1920)) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    w.render->Settings().shadows = state.range(1) != 0;
    // Untimed frames first, so that work done once on early frames is out of the way and the
    // particle effects are under way.
    for (int i = 0; i < 20; ++i)
        w.engine->Tick();
    // Waits for the warm-up frames to finish drawing, or their remainder would be counted in the
    // first timed frame.
    glFinish();
    double cpu = 0, ours = 0, gather = 0;
    for (auto _ : state) {
        w.engine->Tick();
        // GL may queue commands and return early, so without this wait the loop would time the
        // submission and not the finished frame.
        glFinish();
        const RenderStats& st = w.render->Stats();
        cpu += st.cpuMs;
        // The gather time is part of this sum as well as having a counter of its own, so
        // own_code_ms already includes gather_ms and the two must not be added.
        ours += st.gatherMs + st.collectMs;
        gather += st.gatherMs;
    }
    const double n = double(state.iterations());
    // A rate counter is divided by the elapsed time, which makes it frames per second.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["render_cpu_ms"] = cpu / n;
    state.counters["own_code_ms"] = ours / n;
    state.counters["gather_ms"] = gather / n;
    // Draw calls and triangles are those of the last frame, unlike the times above, which are
    // averaged over all iterations.
    state.counters["draws"] = w.render->Stats().drawCalls;
    state.counters["tris"] = w.render->Stats().triangles;
    // The variable holds the path of the image to write. Only the run with 4 samples saves one,
    // after the timed loop, so it does not affect the result.
    if (const char* shot = std::getenv("CARLINE_RENDER_SNAPSHOT"); shot && state.range(0) == 4) {
        w.render->Screenshot(shot);
    }
}
// Arguments: multisampling (0 or 4 samples), shadows (off or on).
BENCHMARK(BM_RenderLevelFrame)
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame's CPU side alone, with the engine headless: particle
// simulation and the other per-frame component work, no drawing.
void BM_LevelUpdateHeadless(benchmark::State& state) {
    // No window or render system is added to this engine, so its ticks draw nothing.
    Engine engine;
    BuildLevel(engine.ActiveScene());
    // The same 20 frames as in BM_RenderLevelFrame, so both start timing at the same stage of the
    // effects.
    for (int i = 0; i < 20; ++i)
        engine.Tick();
    for (auto _ : state)
        engine.Tick();
}
BENCHMARK(BM_LevelUpdateHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
