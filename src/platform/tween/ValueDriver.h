#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "platform/tween/TweenDriver.h"

namespace platform {

namespace detail {
inline float Snap(float v) {
    return std::round(v);
}
template <glm::length_t L, glm::qualifier Q>
glm::vec<L, float, Q> Snap(const glm::vec<L, float, Q>& v) {
    return glm::round(v);
}
}  // namespace detail

// A value read with a getter and written with a setter: float or a glm
// vector (colours are vec4 RGBA). With a fixed start the getter is not
// needed and the start value is that number.
template <class T>
class ValueDriver final : public TweenDriver {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueDriver(Getter get, Setter set, T end) : mGet(std::move(get)), mSet(std::move(set)), mEnd(end) {}
    ValueDriver(T from, Setter set, T end) : mSet(std::move(set)), mEnd(end), mFrom(from), mFixedFrom(true) {}

    void Capture(bool relative) override {
        if (!mFixedFrom) mFrom = mGet();
        T to = relative ? mFrom + mEnd : mEnd;
        mChange = to - mFrom;
    }
    void Apply(float eased, int steps, bool snapping) override {
        T v = mFrom + mChange * (float(steps) + eased);
        if (snapping) v = detail::Snap(v);
        mSet(v);
    }

  private:
    Getter mGet;
    Setter mSet;
    T mEnd;
    T mFrom{};
    T mChange{};
    bool mFixedFrom = false;
};

}  // namespace platform
