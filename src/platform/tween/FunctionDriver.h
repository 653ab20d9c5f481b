#pragma once

#include <functional>
#include <utility>

#include "platform/tween/TweenDriver.h"

namespace platform {

// Anything else: `capture` runs at the start, `apply` gets the eased
// progress (punches, shakes, jumps).
class FunctionDriver final : public TweenDriver {
  public:
    FunctionDriver(std::function<void()> capture, std::function<void(float)> apply)
        : mCapture(std::move(capture)), mApply(std::move(apply)) {}
    void Capture(bool) override {
        if (mCapture) mCapture();
    }
    void Apply(float eased, int, bool) override { mApply(eased); }

  private:
    std::function<void()> mCapture;
    std::function<void(float)> mApply;
};

}  // namespace platform
