// The transform tweens of TweenSystem.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

namespace {

using Vec3Driver = ValueDriver<glm::vec3>;
using FloatDriver = ValueDriver<float>;

// One axis of a vector property, the other two read fresh on every write.
template <class Get, class Set>
std::unique_ptr<TweenDriver> AxisDriver(int axis, float to, Get get, Set set) {
    // The driver sees a single float, the chosen component of whatever the getter returns at that
    // moment.
    return std::make_unique<FloatDriver>([get, axis] { return get()[axis]; },
                                         [get, set, axis](const float& v) {
                                             // Reads the whole vector, replaces one component and
                                             // writes it back: with axis 1, (2, 3, 4) becomes (2,
                                             // v, 4). Tweens on different axes of one property can
                                             // therefore run together without undoing each other.
                                             glm::vec3 value = get();
                                             value[axis] = v;
                                             set(value);
                                         },
                                         to);
}

}  // namespace

// Transform tweens write through a raw Transform*: the store checks the
// bound game object before every write, and the transform lives as long as it.
Tween TweenSystem::Bound(Tween tween, Transform& t) {
    // Every tween built below passes through here, directly or by way of Punch, Shake or Jump. A
    // new one has to as well, or its raw pointer would have no object tied to it.
    return tween.SetTarget(t.Owner());
}

Tween TweenSystem::DoMove(Transform& t, const glm::vec3& to, float duration) {
    // The lambdas run long after this call returns, so they hold a copy of the pointer.
    Transform* p = &t;
    return Bound(Make(std::make_unique<Vec3Driver>([p] { return p->Position(); },
                                                   [p](const glm::vec3& v) { p->SetPosition(v); }, to),
                      duration),
                 t);
}

// Getter and setter must use the same space; reading the world position here would make a parented
// object jump at the start.
Tween TweenSystem::DoLocalMove(Transform& t, const glm::vec3& to, float duration) {
    Transform* p = &t;
    return Bound(Make(std::make_unique<Vec3Driver>([p] { return p->LocalPosition(); },
                                                   [p](const glm::vec3& v) { p->SetLocalPosition(v); }, to),
                      duration),
                 t);
}

// Defines one member function that tweens a single world position component. The axis number
// indexes the vector: 0 is x, 1 is y, 2 is z.
#define CL_WORLD_AXIS(Name, axis)                                              \
    Tween TweenSystem::Name(Transform& t, float to, float duration) {          \
        Transform* p = &t;                                                     \
        return Bound(Make(AxisDriver(                                          \
                              axis, to, [p] { return p->Position(); },         \
                              [p](const glm::vec3& v) { p->SetPosition(v); }), \
                          duration),                                           \
                     t);                                                       \
    }
// The same for local properties, with the accessor names passed in; both have to belong to the
// same property.
#define CL_LOCAL_AXIS(Name, axis, Getter, Setter)                                                       \
    Tween TweenSystem::Name(Transform& t, float to, float duration) {                                   \
        Transform* p = &t;                                                                              \
        return Bound(                                                                                   \
            Make(AxisDriver(                                                                            \
                     axis, to, [p] { return p->Getter(); }, [p](const glm::vec3& v) { p->Setter(v); }), \
                 duration),                                                                             \
            t);                                                                                         \
    }
CL_WORLD_AXIS(DoMoveX, 0)
CL_WORLD_AXIS(DoMoveY, 1)
CL_WORLD_AXIS(DoMoveZ, 2)
CL_LOCAL_AXIS(DoLocalMoveX, 0, LocalPosition, SetLocalPosition)
CL_LOCAL_AXIS(DoLocalMoveY, 1, LocalPosition, SetLocalPosition)
CL_LOCAL_AXIS(DoLocalMoveZ, 2, LocalPosition, SetLocalPosition)
CL_LOCAL_AXIS(DoScaleX, 0, LocalScale, SetLocalScale)
CL_LOCAL_AXIS(DoScaleY, 1, LocalScale, SetLocalScale)
CL_LOCAL_AXIS(DoScaleZ, 2, LocalScale, SetLocalScale)
#undef CL_WORLD_AXIS
#undef CL_LOCAL_AXIS

Tween TweenSystem::DoRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    // FastBeyond360 interpolates the three angles as plain numbers, so going from 0 to 720 about
    // one axis makes two full turns. The other path turns along the shortest arc: there 720 is no
    // turn at all, and 270 becomes 90 the other way.
    Transform* p = &t;
    if (mode == RotateMode::FastBeyond360)
        return Bound(
            Make(std::make_unique<Vec3Driver>([p] { return p->EulerAngles(); },
                                              [p](const glm::vec3& v) { p->SetEulerAngles(v); }, euler),
                 duration),
            t);
    return Bound(Make(std::make_unique<QuatDriver>([p] { return p->Rotation(); },
                                                   [p](const glm::quat& q) { p->SetRotation(q); },
                                                   math::EulerToQuat(euler)),
                      duration),
                 t);
}

// Makes the same choice between angles and shortest arc as DoRotate, but reads and writes the
// local rotation.
Tween TweenSystem::DoLocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    Transform* p = &t;
    if (mode == RotateMode::FastBeyond360)
        return Bound(
            Make(std::make_unique<Vec3Driver>([p] { return p->LocalEulerAngles(); },
                                              [p](const glm::vec3& v) { p->SetLocalEulerAngles(v); }, euler),
                 duration),
            t);
    return Bound(Make(std::make_unique<QuatDriver>([p] { return p->LocalRotation(); },
                                                   [p](const glm::quat& q) { p->SetLocalRotation(q); },
                                                   math::EulerToQuat(euler)),
                      duration),
                 t);
}

// Takes the shortest arc to the given orientation, with no Euler conversion. If the tween is made
// relative, QuatDriver applies the quaternion as a turn after the start orientation.
Tween TweenSystem::DoRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    Transform* p = &t;
    return Bound(Make(std::make_unique<QuatDriver>([p] { return p->Rotation(); },
                                                   [p](const glm::quat& q) { p->SetRotation(q); }, to),
                      duration),
                 t);
}

Tween TweenSystem::DoLocalRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    Transform* p = &t;
    return Bound(Make(std::make_unique<QuatDriver>([p] { return p->LocalRotation(); },
                                                   [p](const glm::quat& q) { p->SetLocalRotation(q); }, to),
                      duration),
                 t);
}

Tween TweenSystem::DoScale(Transform& t, float to, float duration) {
    // The explicit vec3 selects the other overload; passing the float on would make this function
    // call itself forever.
    return DoScale(t, glm::vec3(to), duration);
}

Tween TweenSystem::DoScale(Transform& t, const glm::vec3& to, float duration) {
    Transform* p = &t;
    return Bound(Make(std::make_unique<Vec3Driver>([p] { return p->LocalScale(); },
                                                   [p](const glm::vec3& v) { p->SetLocalScale(v); }, to),
                      duration),
                 t);
}

// Swings a property out along punch and back in a fading sine wave of half-waves, one per vibrato.
// With 2 swings, e = 0.25 gives a factor of 0.75 and e = 0.75 gives -0.25, which an elasticity of
// 0.5 reduces to -0.125. At e = 1 the fade is 0, so the property returns to its start.
Tween TweenSystem::Punch(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                         std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set) {
    // Shared because capture writes it when the tween starts and apply, a separate function
    // object, reads it on each update.
    auto start = std::make_shared<glm::vec3>(0.f);
    // At least one swing, as zero would leave the sine flat and nothing would move.
    const float swings = float(std::max(vibrato, 1));
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    auto capture = [start, get] { *start = get(); };
    auto apply = [start, set, punch, swings, elasticity](float e) {
        // An overshooting ease set by the caller can leave [0, 1]; past 1 the fade would turn
        // negative and push the property away again.
        e = std::clamp(e, 0.f, 1.f);
        float wave = std::sin(std::numbers::pi_v<float> * swings * e) * (1.f - e);
        // Only the backswing is scaled, so elasticity 0 keeps the motion on the punch side of the
        // start.
        if (wave < 0.f) wave *= elasticity;
        set(*start + punch * wave);
    };
    // The wave already shapes the motion, so time runs evenly unless the caller sets another ease
    // afterwards.
    return Bound(Make(std::make_unique<FunctionDriver>(std::move(capture), std::move(apply)), duration), t)
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                float elasticity) {
    Transform* p = &t;
    return Punch(
        t, punch, duration, vibrato, elasticity, [p] { return p->LocalScale(); },
        [p](const glm::vec3& v) { p->SetLocalScale(v); });
}

// The punch is added to the local position, so its direction follows the parent's axes.
Tween TweenSystem::DoPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                   float elasticity) {
    Transform* p = &t;
    return Punch(
        t, punch, duration, vibrato, elasticity, [p] { return p->LocalPosition(); },
        [p](const glm::vec3& v) { p->SetLocalPosition(v); });
}

// Moves a property through random offsets around its start. Vibrato counts offsets per second: 10
// over 0.5 seconds gives 5, and the zero offsets added at both ends make a path of 7 points. Since
// the path is fixed at creation, replaying the tween repeats the same shake.
Tween TweenSystem::Shake(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut, std::function<glm::vec3()> get,
                         std::function<void(const glm::vec3&)> set) {
    // The path is drawn now, from the system's own generator, so a seeded
    // engine shakes the same way every run.
    const int count = std::max(1, int(std::round(float(std::max(vibrato, 1)) * std::max(duration, 0.f))));
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    // Randomness is the largest angle, in degrees, used when mixing a random direction into the
    // reversal; at 0 the shake goes straight back and forth.
    std::uniform_real_distribution<float> turn(0.f, glm::radians(std::clamp(randomness, 0.f, 180.f)));
    auto path = std::make_shared<std::vector<glm::vec3>>();
    path->push_back(glm::vec3(0.f));
    glm::vec3 direction(0.f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 random(unit(mRandom), unit(mRandom), unit(mRandom));
        // A vector this short has no usable direction and normalizing it would divide by almost
        // zero, so the x axis stands in.
        if (glm::length(random) < 1e-4f) random = {1.f, 0.f, 0.f};
        random = glm::normalize(random);
        if (i == 0) {
            direction = random;
        } else {
            const float a = turn(mRandom);
            // At a = 0 this is the exact reverse of the last direction, at 90 degrees the random
            // one alone.
            glm::vec3 mixed = -direction * std::cos(a) + random * std::sin(a);
            // The two parts can cancel, for instance when random equals direction at 45 degrees;
            // the plain reverse is used then.
            direction = glm::length(mixed) < 1e-4f ? -direction : glm::normalize(mixed);
        }
        // With 5 offsets the fade runs 1, 0.8, 0.6, 0.4, 0.2.
        const float fade = fadeOut ? 1.f - float(i) / float(count) : 1.f;
        // Strength scales each axis separately, so a zero component keeps that axis still.
        path->push_back(direction * strength * fade);
    }
    path->push_back(glm::vec3(0.f));
    auto start = std::make_shared<glm::vec3>(0.f);
    auto capture = [start, get] { *start = get(); };
    auto apply = [start, set, path](float e) {
        // Progress becomes a position along the path: with 7 points, e = 0.25 gives 1.5, halfway
        // between points 1 and 2.
        const float along = std::clamp(e, 0.f, 1.f) * float(path->size() - 1);
        // The cap matters at e = 1, where along is 6: i stays 5 and f becomes 1, so i + 1 is still
        // a valid index.
        const size_t i = std::min(size_t(along), path->size() - 2);
        const float f = along - float(i);
        set(*start + glm::mix((*path)[i], (*path)[i + 1], f));
    };
    return Bound(Make(std::make_unique<FunctionDriver>(std::move(capture), std::move(apply)), duration), t)
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                   float randomness, bool fadeOut) {
    Transform* p = &t;
    return Shake(
        t, duration, strength, vibrato, randomness, fadeOut, [p] { return p->LocalPosition(); },
        [p](const glm::vec3& v) { p->SetLocalPosition(v); });
}

Tween TweenSystem::DoShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                   float randomness, bool fadeOut) {
    Transform* p = &t;
    // The real start orientation lives here, as Shake itself can only hold a vector.
    auto base = std::make_shared<glm::quat>(1.f, 0.f, 0.f, 0.f);
    // Shakes are offsets in degrees on top of the start orientation.
    return Shake(
        t, duration, strength, vibrato, randomness, fadeOut,
        [p, base] {
            *base = p->LocalRotation();
            // A zero start makes the value Shake passes to the setter the bare offset, which is
            // then turned into a rotation on top of base.
            return glm::vec3(0.f);
        },
        [p, base](const glm::vec3& offset) { p->SetLocalRotation(*base * math::EulerToQuat(offset)); });
}

Tween TweenSystem::DoShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                float randomness, bool fadeOut) {
    Transform* p = &t;
    return Shake(
        t, duration, strength, vibrato, randomness, fadeOut, [p] { return p->LocalScale(); },
        [p](const glm::vec3& v) { p->SetLocalScale(v); });
}

// Moves in a straight line to the target and adds one parabola in y per hop. With power 2 and 2
// jumps, e = 0.25 is the top of the first hop, 2 above the line, and e = 0.5 touches the line
// again. FunctionDriver ignores the relative flag, so the target is an absolute position.
Tween TweenSystem::Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration,
                        bool local) {
    Transform* p = &t;
    auto start = std::make_shared<glm::vec3>(0.f);
    const int hops = std::max(jumps, 1);
    auto capture = [p, start, local] { *start = local ? p->LocalPosition() : p->Position(); };
    auto apply = [p, start, to, power, hops, local](float e) {
        // Progress is not clamped for the line, so an overshooting ease runs past the target,
        // while the clamped hop count adds no height there.
        glm::vec3 v = glm::mix(*start, to, e);
        const float along = std::clamp(e, 0.f, 1.f) * float(hops);
        const float hop = along - std::floor(along);
        // The factor 4 makes the peak equal power, since hop * (1 - hop) is 0.25 at the middle.
        v.y += power * 4.f * hop * (1.f - hop);
        if (local)
            p->SetLocalPosition(v);
        else
            p->SetPosition(v);
    };
    return Bound(Make(std::make_unique<FunctionDriver>(std::move(capture), std::move(apply)), duration), t)
        .SetEase(Ease::Linear);
}

Tween TweenSystem::DoJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    return Jump(t, to, power, jumps, duration, false);
}

Tween TweenSystem::DoLocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    return Jump(t, to, power, jumps, duration, true);
}

// Turns towards a point. The aim is worked out once, at capture, from the position at that time,
// so an object that moves during the tween is not re-aimed.
Tween TweenSystem::DoLookAt(Transform& t, const glm::vec3& point, float duration, const glm::vec3& up) {
    Transform* p = &t;
    struct Turn {
        glm::quat from{1.f, 0.f, 0.f, 0.f};
        glm::quat to{1.f, 0.f, 0.f, 0.f};
    };
    auto turn = std::make_shared<Turn>();
    auto capture = [p, turn, point, up] {
        turn->from = p->Rotation();
        const glm::vec3 d = point - p->Position();
        // A point at the object's own position gives no direction, so the target becomes the
        // current rotation and nothing turns.
        turn->to = glm::length(d) > 1e-6f ? math::LookRotation(glm::normalize(d), up) : turn->from;
    };
    auto apply = [p, turn](float e) { p->SetRotation(glm::normalize(glm::slerp(turn->from, turn->to, e))); };
    // Unlike Punch, Shake and Jump, this sets no ease and keeps the one Make gives the tween.
    return Bound(Make(std::make_unique<FunctionDriver>(std::move(capture), std::move(apply)), duration), t);
}

}  // namespace platform
