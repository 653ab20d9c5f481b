/*
 * Times the physics world on a crowded map: one step with 30 moving cars, and 10000 raycasts from
 * a fixed eye point. Both benchmarks build the same Level, whose random placement has a fixed seed
 * and which is stepped for one simulated second before use. The step benchmark moves the cars by
 * hand ahead of each step, and that movement is inside the timed part; the raycast benchmark
 * leaves the scene still.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// A level-sized map: a 60 x 60 road, 200 static blocks (walls, obstacles,
// start and end markers) and 30 cars with rigid bodies.
struct Level {
    // Must be declared before world, which is a reference obtained from this engine's active
    // scene.
    Engine engine;
    PhysicsWorld& world;
    std::vector<GameObject*> cars;
    std::vector<glm::vec3> headings;

    Level() : world(PhysicsWorld::For(engine.ActiveScene())) {
        engine.GetLog().SetStderrEnabled(false);
        Scene& scene = engine.ActiveScene();
        LayerRegistry& layers = engine.Layers();
        GameObject& ground = scene.CreateObject("Ground");
        ground.SetLayer(*layers.Find("Ground"));
        ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<BoxCollider>().SetSize({60.f, 1.f, 60.f});
        // A fixed seed gives the same sequence of numbers on each run, so results can be compared.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-28.f, 28.f);
        const char* staticLayers[] = {"Boundary", "RigidbodyObs", "Start", "End", "Background"};
        for (int i = 0; i < 199; ++i) {
            GameObject& block = scene.CreateObject("Block");
            // The layer cycles with i, and the last three layers become triggers below. Of the 199
            // blocks, 80 are solid and 119 are triggers.
            block.SetLayer(*layers.Find(staticLayers[i % 5]));
            block.GetTransform().SetPosition({pos(rng), 0.5f, pos(rng)});
            block.GetTransform().SetEulerAngles({0.f, float(i * 37 % 360), 0.f});
            // Mixes thin and thick, short and long blocks: i = 0 gives 1.5 x 1 x 1, and i = 1
            // gives 0.3 x 1 x 4.
            block.AddComponent<BoxCollider>().SetSize({i % 3 ? 0.3f : 1.5f, 1.f, i % 2 ? 4.f : 1.f});
            if (i % 5 >= 2) block.GetComponent<BoxCollider>()->SetTrigger(true);
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& car = scene.CreateObject("Car");
            car.SetLayer(*layers.Find("Car"));
            car.GetTransform().SetPosition({pos(rng), 1.f, pos(rng)});
            car.AddComponent<BoxCollider>().SetSize({1.f, 0.8f, 2.f});
            car.AddComponent<Rigidbody>();
            cars.push_back(&car);
            float a = float(i) * 0.7f;
            // A unit direction on the ground plane. It is pushed together with the car, so both
            // lists share one index.
            headings.push_back({std::sin(a), 0.f, std::cos(a)});
        }
        for (int i = 0; i < 60; ++i)
            world.Step(1.f / 60.f);  // settle on the road
    }

    // Cars drive by having their position set, as the game moves them.
    void Drive(float dt) {
        // At 8 units per second, a step of 1/60 second moves a car about 0.13 units.
        for (size_t i = 0; i < cars.size(); ++i) {
            Transform& t = cars[i]->GetTransform();
            glm::vec3 p = t.Position() + headings[i] * (8.f * dt);
            if (std::abs(p.x) > 28.f || std::abs(p.z) > 28.f) {
                // Turning the whole heading round sends the car back the way it came. The clamp
                // puts it on the edge first, so x 28.1 becomes 28 and the next step leads inwards.
                headings[i] = -headings[i];
                p = glm::clamp(p, glm::vec3(-28.f, 0.f, -28.f), glm::vec3(28.f, 5.f, 28.f));
            }
            if (p.y < 0.f || p.y > 3.f) p.y = 1.f;  // a thrown car comes back for the next lap
            t.SetPosition(p);
        }
    }
};

void BM_PhysicsStep_30Dynamic_200Static(benchmark::State& state) {
    Level level;
    const float dt = 1.f / 60.f;
    for (auto _ : state) {
        level.Drive(dt);
        level.world.Step(dt);
    }
    // The level adds 230 colliders: the ground, 199 blocks and 30 cars.
    state.counters["colliders"] = double(level.world.ColliderCount());
}
BENCHMARK(BM_PhysicsStep_30Dynamic_200Static)->Unit(benchmark::kMillisecond);

void BM_Raycast_10k_LevelScene(benchmark::State& state) {
    Level level;
    // Boundary and RigidbodyObs are left out, so blocks on those layers do not count as hits.
    const uint32_t mask = level.engine.Layers().Mask({"Ground", "Background", "End", "Car", "Start"});
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-30.f, 30.f);
    // Rays from a camera above the map towards points on it, as touches map.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    const glm::vec3 eye{0.f, 40.f, -25.f};
    // The directions are not unit vectors: each reaches from the eye to its ground point, so a
    // target at (0, 0, -25) gives (0, -40, 0).
    for (int i = 0; i < 10000; ++i)
        rays.emplace_back(eye, glm::vec3(spread(rng), 0.f, spread(rng)) - eye);
    int hits = 0;
    for (auto _ : state) {
        for (auto& [origin, dir] : rays) {
            RaycastHit hit;
            hits += level.world.Raycast(origin, dir, INFINITY, mask, hit) ? 1 : 0;
        }
    }
    // Using the total keeps the compiler from dropping the raycasts as dead work.
    benchmark::DoNotOptimize(hits);
    // Counts single rays, 10000 per iteration, so the report also shows rays per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rays.size()));
}
BENCHMARK(BM_Raycast_10k_LevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
