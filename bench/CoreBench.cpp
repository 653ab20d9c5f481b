/*
 * Times two costs of the object and component core: one engine tick over 2000 objects carrying
 * three small components each, and building a 301-object prefab into the active scene. Both
 * benchmarks do their setup ahead of the timed loop, so creating the objects in the first and
 * assembling the prefab tree in the second stay out of the result.
 */
#include <benchmark/benchmark.h>

#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// A typical small behaviour: a little arithmetic on its own state and a
// read of its transform each frame.
class Wobble : public Component {
  public:
    float mPhase = 0.f;
    void Update(float dt) override {
        mPhase += dt;
        // One subtraction is enough while dt is at most 1 second; a longer step could leave the
        // phase above 1.
        if (mPhase > 1.f) mPhase -= 1.f;
        mSum += GetTransform().LocalPosition().x * mPhase;
    }
    float mSum = 0.f;
    CL_JSON_FIELDS_FRIEND(Wobble, mPhase)
};

void BM_Update2000ObjectsWith3Components(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    for (int i = 0; i < 2000; ++i) {
        GameObject& g = scene.CreateObject("Obj");
        for (int c = 0; c < 3; ++c)
            g.AddComponent<Wobble>();
    }
    // An untimed tick first, so that work done only on a component's first frame is not measured.
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
}
BENCHMARK(BM_Update2000ObjectsWith3Components)->Unit(benchmark::kMillisecond);

void BM_Instantiate300ObjectPrefab(benchmark::State& state) {
    Engine engine;
    // The child nodes below refer to this component by the string "Wobble", so both names must
    // match.
    RegisterComponent<Wobble>(engine.Components(), "Wobble");
    PrefabAsset prefab;
    prefab.path = "Bench/Big";
    prefab.root.name = "Root";
    // 20 groups of 14 children plus the group nodes and root: 301 objects.
    for (int g = 0; g < 20; ++g) {
        PrefabNode group;
        group.name = "Group" + std::to_string(g);
        for (int c = 0; c < 14; ++c) {
            PrefabNode child;
            child.name = "Child" + std::to_string(c);
            child.position = {float(c), 0.f, float(g)};
            child.components.push_back({"Wobble", true, Json{{"mPhase", 0.5}}, ""});
            group.children.push_back(child);
        }
        prefab.root.children.push_back(group);
    }
    Scene& scene = engine.ActiveScene();
    for (auto _ : state) {
        GameObject* root = engine.GetResources().Instantiate(prefab, scene);
        benchmark::DoNotOptimize(root);
        // The copy is removed untimed, and flushed at once so that copies do not pile up between
        // iterations.
        state.PauseTiming();
        scene.Destroy(*root);
        scene.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate300ObjectPrefab)->Unit(benchmark::kMillisecond);

}  // namespace
