#pragma once

#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace carline {

// Gives the development SDK its frame: its loading timers run on unscaled
// time, like a device SDK's own threads, unaffected by the game's pause.
class DevSdkTicker : public platform::Component {
  public:
    explicit DevSdkTicker(std::function<void(float)> tick) : mTick(std::move(tick)) {}
    void Detach() { mTick = nullptr; }
    void Update(float) override {
        if (mTick) mTick(GetEngine().Time().unscaledDeltaTime);
    }

  private:
    std::function<void(float)> mTick;
};

}  // namespace carline
