#pragma once

#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenDriver.h"

namespace platform {

// An orientation along the shortest arc. Relative ends are turns applied
// after the start orientation. Incremental loops behave like Restart.
class QuatDriver final : public TweenDriver {
  public:
    using Getter = std::function<glm::quat()>;
    using Setter = std::function<void(const glm::quat&)>;
    QuatDriver(Getter get, Setter set, glm::quat end)
        : mGet(std::move(get)), mSet(std::move(set)), mEnd(end) {}

    void Capture(bool relative) override {
        mFrom = mGet();
        mTo = relative ? mFrom * mEnd : mEnd;
    }
    void Apply(float eased, int, bool) override { mSet(glm::normalize(glm::slerp(mFrom, mTo, eased))); }

  private:
    Getter mGet;
    Setter mSet;
    glm::quat mEnd;
    glm::quat mFrom{1.f, 0.f, 0.f, 0.f};
    glm::quat mTo{1.f, 0.f, 0.f, 0.f};
};

}  // namespace platform
