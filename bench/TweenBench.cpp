/*
 * Times the tween system alone on 500 endless tweens, four for each of 125 objects. The loop calls
 * Update directly with a fixed step of 1/60 second in place of a full engine tick, so no other
 * system adds to the result.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

using namespace platform;

// One frame of 500 running tweens: a busy dialog's worth of moves, scales,
// fades and number counters, all endless so the set never drains.
static void BM_TweenFrame500(benchmark::State& state) {
    Engine engine;
    engine.GetLog().SetStderrEnabled(false);
    TweenSystem& tweens = TweenSystem::Ensure(engine);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 125; ++i)
        objects.push_back(&engine.ActiveScene().CreateObject("Coin" + std::to_string(i)));
    float sink = 0.f;
    for (int i = 0; i < 125; ++i) {
        Transform& t = objects[i]->GetTransform();
        // Durations run from 1 to 2.24 seconds, so the moves do not all turn round in the same
        // frame.
        tweens.DoLocalMove(t, {float(i), 10.f, 0.f}, 1.f + i * 0.01f).SetLoops(-1, LoopType::Yoyo);
        tweens.DoScale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        tweens.DoLocalRotate(t, {0.f, 0.f, 360.f}, 2.f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        // Adding to sink gives the setter a visible effect that cannot be optimised away.
        tweens.DoFloat(0.f, 1.f, 0.5f, [&sink](float v) { sink += v; }).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_TweenFrame500)->Unit(benchmark::kMicrosecond);
