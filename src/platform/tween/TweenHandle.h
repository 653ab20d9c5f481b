#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/tween/TweenStore.h"

namespace platform {

// The controls shared by Tween and Sequence handles (Self is the handle
// type, so setters chain). A handle is a store pointer and an id with a
// generation: copying is cheap, and once the tween is killed or its engine
// is gone every setter is a no-op and every query reports "not active".
// Settings that shape the timeline (delay, loops, duration) are meant to be
// set before the tween first plays and before it goes into a sequence.
template <class Self>
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenStore> store, TweenId id) : mStore(std::move(store)), mId(id) {}

    TweenId Id() const { return mId; }
    const std::weak_ptr<TweenStore>& Store() const { return mStore; }

    Self& SetEase(Ease ease) {
        return Set([&](TweenSlot& s) { s.ease = ease; });
    }
    Self& SetDelay(float seconds) {
        return Set([&](TweenSlot& s) {
            if (!s.started) s.delay = std::max(double(seconds), 0.0);
        });
    }
    // `loops` -1 repeats endlessly; 0 and 1 both play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](TweenSlot& s) {
            s.loops = loops < 0 ? -1 : std::max(loops, 1);
            s.loopType = type;
        });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Set([&](TweenSlot& s) { s.relative = relative; });
    }
    // True: runs on real time, unaffected by the engine's time scale (pause menus).
    Self& SetUpdate(bool ignoreTimeScale) {
        return Set([&](TweenSlot& s) { s.ignoreTimeScale = ignoreTimeScale; });
    }
    // False keeps a completed tween (at its end) for Restart or Rewind; it must then be killed.
    Self& SetAutoKill(bool autoKill) {
        return Set([&](TweenSlot& s) { s.autoKill = autoKill; });
    }
    Self& SetTimeScale(float scale) {
        return Set([&](TweenSlot& s) { s.timeScale = std::max(scale, 0.f); });
    }
    // Rounds written values to whole numbers.
    Self& SetSnapping(bool snapping) {
        return Set([&](TweenSlot& s) { s.snapping = snapping; });
    }
    // Binds the tween to an object: it is killed, without callbacks, once
    // the object is freed, and KillTweensOf(object) finds it.
    Self& SetTarget(Object& target) {
        return Set([&](TweenSlot& s) {
            s.target = Ref<Object>(&target);
            s.targetKey = target.Token().get();
            s.hasTarget = true;
        });
    }

    Self& OnStart(std::function<void()> fn) {
        return Set([&](TweenSlot& s) { s.onStart = std::move(fn); });
    }
    // After every update that moved the tween.
    Self& OnUpdate(std::function<void()> fn) {
        return Set([&](TweenSlot& s) { s.onUpdate = std::move(fn); });
    }
    // At the end of every loop, the last included.
    Self& OnStepComplete(std::function<void()> fn) {
        return Set([&](TweenSlot& s) { s.onStepComplete = std::move(fn); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set([&](TweenSlot& s) { s.onComplete = std::move(fn); });
    }
    // When the tween is killed by Kill, KillTweensOf or after completing;
    // not when its target disappears or when it dies inside a sequence.
    Self& OnKill(std::function<void()> fn) {
        return Set([&](TweenSlot& s) { s.onKill = std::move(fn); });
    }

    // Stops the tween where it is, or first jumps it to its end (firing its
    // completion) when `complete` is true. Nested tweens follow their
    // sequence, so these controls do nothing on them.
    void Kill(bool complete = false) const {
        if (auto store = mStore.lock()) store->Kill(mId, complete);
    }
    void Complete() const {
        if (auto store = mStore.lock()) store->Complete(mId);
    }
    void Pause() const {
        Set([](TweenSlot& s) { s.paused = s.parent == kNoTween || s.paused; });
    }
    void Play() const {
        Set([](TweenSlot& s) { s.paused = false; });
    }
    void TogglePause() const {
        Set([](TweenSlot& s) { s.paused = !s.paused && s.parent == kNoTween; });
    }
    void Restart() const {
        if (auto store = mStore.lock()) store->Restart(mId);
    }
    void Rewind() const {
        if (auto store = mStore.lock()) store->Rewind(mId);
    }
    // Jumps to `seconds` after the delay (all loops counted), firing the callbacks on the way.
    void Goto(float seconds, bool andPlay = false) const {
        if (auto store = mStore.lock()) store->Goto(mId, seconds, andPlay);
    }

    bool IsActive() const {
        return Get([](const TweenSlot&) { return true; }, false);
    }
    bool IsPlaying() const {
        return Get([](const TweenSlot& s) { return !s.paused && !s.complete; }, false);
    }
    bool IsComplete() const {
        return Get([](const TweenSlot& s) { return s.complete; }, false);
    }
    bool IsNested() const {
        return Get([](const TweenSlot& s) { return s.parent != kNoTween; }, false);
    }
    // Seconds played after the delay: over all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const {
        return Get(
            [&](const TweenSlot& s) {
                double played = std::max(s.position - s.delay, 0.0);
                if (!includeLoops && s.duration > 0)
                    played -= s.duration * std::min(s.completedLoops, std::max(s.loops, 1) - 1);
                return float(played);
            },
            0.f);
    }
    // One loop, or every loop (infinity when endless); without the delay.
    float Duration(bool includeLoops = false) const {
        return Get(
            [&](const TweenSlot& s) {
                if (!includeLoops) return float(s.duration);
                if (s.loops < 0) return std::numeric_limits<float>::infinity();
                return float(s.duration * s.loops);
            },
            0.f);
    }
    float Delay() const {
        return Get([](const TweenSlot& s) { return float(s.delay); }, 0.f);
    }
    int Loops() const {
        return Get([](const TweenSlot& s) { return s.loops; }, 0);
    }
    int CompletedLoops() const {
        return Get([](const TweenSlot& s) { return s.completedLoops; }, 0);
    }

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& other) const {
        return mId == other.mId && !mStore.owner_before(other.mStore) && !other.mStore.owner_before(mStore);
    }

  protected:
    template <class F>
    Self& Set(F&& f) {
        if (auto store = mStore.lock())
            if (TweenSlot* s = store->Find(mId)) f(*s);
        return static_cast<Self&>(*this);
    }
    template <class F>
    void Set(F&& f) const {
        if (auto store = mStore.lock())
            if (TweenSlot* s = store->Find(mId)) f(*s);
    }
    template <class F, class R>
    R Get(F&& f, R fallback) const {
        if (auto store = mStore.lock())
            if (const TweenSlot* s = store->Find(mId)) return f(*s);
        return fallback;
    }

    std::weak_ptr<TweenStore> mStore;
    TweenId mId;
};

}  // namespace platform
