/*
 * Builds tweens that all live in one shared store, mStore. A factory wraps its callback in a
 * driver, Make registers that with the store, and the returned handle takes further settings by
 * chaining. Nothing moves until Update advances the store.
 */
#include "platform/tween/TweenSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

TweenSystem::TweenSystem(Log* log, uint32_t seed)
    : mStore(std::make_shared<TweenStore>()), mRandom(seed ? seed : 1) {
    // The callback keeps the raw pointer, so the log must outlive the last warning from the store.
    if (log) mStore->SetWarn([log](const std::string& m) { log->Warning("tween: " + m); });
}

TweenSystem& TweenSystem::Ensure(Engine& engine) {
    if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
    return engine.AddSystem<TweenSystem>(&engine.GetLog(), uint32_t(engine.Config().seed));
}

Tween TweenSystem::Make(std::unique_ptr<TweenDriver> driver, float duration) {
    return Tween(mStore, mStore->Create(false, std::move(driver), duration));
}

Sequence TweenSystem::CreateSequence() {
    return Sequence(mStore, mStore->Create(true, nullptr, 0.0));
}

Tween TweenSystem::DoFloat(float from, float to, float duration, std::function<void(float)> fn) {
    auto set = [fn = std::move(fn)](const float& v) {
        if (fn) fn(v);
    };
    return Make(std::make_unique<ValueDriver<float>>(from, std::move(set), to), duration);
}

Tween TweenSystem::DoInt(int from, int to, float duration, std::function<void(int)> fn) {
    struct Counter {
        bool shown = false;
        int last = 0;
    };
    // Shared state lets the const call operator of the lambda change the counter, and copies of
    // the callback see the same last value.
    auto state = std::make_shared<Counter>();
    auto apply = [state, from, to, fn = std::move(fn)](float eased) {
        const double span = double(to) - double(from);
        // Truncating the change, not the result, holds each number back until it is reached: from
        // 10 to 0 at 0.55 the change is -5.5, cut to -5, which shows 5.
        const int value = int(double(from) + std::trunc(span * double(eased)));
        // The shown flag lets a first value of 0 through, although last also starts at 0.
        if (state->shown && value == state->last) return;
        state->shown = true;
        state->last = value;
        if (fn) fn(value);
    };
    return Make(std::make_unique<FunctionDriver>(nullptr, std::move(apply)), duration).SetEase(Ease::Linear);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    return Make(nullptr, seconds).SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
}

}  // namespace platform
