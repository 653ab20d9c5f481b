#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/FunctionDriver.h"
#include "platform/tween/QuatDriver.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenStore.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/ValueDriver.h"

namespace platform {

class Engine;
class Log;

// The tweening library of one engine. It runs its tweens after the
// components' LateUpdate (AfterUpdate), with the frame's scaled time or, for
// tweens set to ignore the time scale, its real time. Tweens start with the
// ease OutQuad (sequences: Linear), play once and are killed when they
// complete. Transform tweens are bound to the transform's game object, so
// destroying the object stops them; generic tweens can be bound with
// SetTarget or the overloads taking an Object.
class TweenSystem final : public EngineSystem {
  public:
    explicit TweenSystem(Log* log = nullptr, uint32_t seed = 1);
    // The engine's tween system, added on first use.
    static TweenSystem& Ensure(Engine& engine);

    void AfterUpdate(Engine&, float dt, float unscaledDt) override { Update(dt, unscaledDt); }
    // Advances every tween (what AfterUpdate does; benchmarks call it directly).
    void Update(float dt, float unscaledDt) { mStore->Update(dt, unscaledDt); }

    // Generic value tweens: T is float, glm::vec2, glm::vec3 or glm::vec4
    // (colours as RGBA). The getter is read once when the tween starts.
    template <class T, class Get, class Set>
    Tween To(Get&& get, Set&& set, const T& end, float duration) {
        static_assert(kTweenable<T>, "tween float, glm::vec2, glm::vec3 or glm::vec4");
        return Make(
            std::make_unique<ValueDriver<T>>(typename ValueDriver<T>::Getter(std::forward<Get>(get)),
                                             typename ValueDriver<T>::Setter(std::forward<Set>(set)), end),
            duration);
    }
    template <class T, class Get, class Set>
    Tween To(Object& target, Get&& get, Set&& set, const T& end, float duration) {
        return To<T>(std::forward<Get>(get), std::forward<Set>(set), end, duration).SetTarget(target);
    }
    // A number from `from` to `to`, handed to `fn` on every update.
    Tween DoFloat(float from, float to, float duration, std::function<void(float)> fn);
    // Whole numbers from `from` to `to` (truncated towards `from`); `fn` runs
    // when the shown number changes, and once at the start.
    Tween DoInt(int from, int to, float duration, std::function<void(int)> fn);
    // Runs `fn` after `seconds` (a tween with no value of its own).
    Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);
    Sequence CreateSequence();

    // Transform tweens, bound to the transform's game object.
    Tween DoMove(Transform& t, const glm::vec3& to, float duration);
    Tween DoMoveX(Transform& t, float to, float duration);
    Tween DoMoveY(Transform& t, float to, float duration);
    Tween DoMoveZ(Transform& t, float to, float duration);
    Tween DoLocalMove(Transform& t, const glm::vec3& to, float duration);
    Tween DoLocalMoveX(Transform& t, float to, float duration);
    Tween DoLocalMoveY(Transform& t, float to, float duration);
    Tween DoLocalMoveZ(Transform& t, float to, float duration);
    // Euler degrees (z, then x, then y, as Transform uses them).
    Tween DoRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween DoLocalRotate(Transform& t, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    Tween DoRotateQuaternion(Transform& t, const glm::quat& to, float duration);
    Tween DoLocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);
    Tween DoScale(Transform& t, float to, float duration);
    Tween DoScale(Transform& t, const glm::vec3& to, float duration);
    Tween DoScaleX(Transform& t, float to, float duration);
    Tween DoScaleY(Transform& t, float to, float duration);
    Tween DoScaleZ(Transform& t, float to, float duration);
    // A springy kick away from the current scale/position and back to it:
    // `vibrato` swings, each `elasticity` (0..1) as strong as the last one
    // going out.
    Tween DoPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.f);
    Tween DoPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
    // Random jitter of up to `strength` per axis, `vibrato` shakes a second,
    // returning to the start value at the end. `randomness` (0..180 degrees)
    // is how far each shake's direction may turn from the opposite of the last.
    Tween DoShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
    Tween DoShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
    Tween DoShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                       float randomness = 90.f, bool fadeOut = true);
    // Moves to `to` (world) in `jumps` hops of height `power` above the straight line.
    Tween DoJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration);
    Tween DoLocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration);
    // Turns the object to look at a world point.
    Tween DoLookAt(Transform& t, const glm::vec3& point, float duration,
                   const glm::vec3& up = {0.f, 1.f, 0.f});

    // Kills every tween bound to `target` (top-level ones; tweens inside a
    // sequence go with their sequence). With `complete` they first jump to
    // their end. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false) {
        return mStore->KillTweensOf(target, complete);
    }
    int KillTweensOf(const Transform& t, bool complete = false) { return KillTweensOf(t.Owner(), complete); }
    int KillAll(bool complete = false) { return mStore->KillAll(complete); }
    bool IsTweening(const Object& target) const { return mStore->IsTweening(target); }
    size_t ActiveCount() const { return mStore->ActiveCount(); }

    // Wraps a driver of one's own into a tween.
    Tween Make(std::unique_ptr<TweenDriver> driver, float duration);

  private:
    template <class T>
    static constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                       std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;
    Tween Bound(Tween tween, Transform& t);
    Tween Shake(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                bool fadeOut, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set);
    Tween Punch(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set);
    Tween Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration, bool local);

    std::shared_ptr<TweenStore> mStore;
    std::minstd_rand mRandom;
};

}  // namespace platform
