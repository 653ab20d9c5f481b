#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/device/MessageQueue.h"

namespace carline {

// The persistent object an SDK wrapper answers to: messages addressed to
// its name reach the wrapper's handler on the main thread.
class SdkMessageReceiver : public platform::Component, public platform::MessageReceiver {
  public:
    using Handler = std::function<void(std::string_view method, std::string_view payload)>;

    explicit SdkMessageReceiver(Handler handler) : mHandler(std::move(handler)) {}

    void OnMessage(std::string_view method, std::string_view payload) override {
        if (mHandler) mHandler(method, payload);
    }

  private:
    Handler mHandler;
};

}  // namespace carline
