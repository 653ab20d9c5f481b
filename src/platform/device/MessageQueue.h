#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

// A component that takes text messages addressed to its object's name.
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual void OnMessage(std::string_view method, std::string_view payload) = 0;
};

// Messages for named root objects, posted from any thread (device SDKs call
// back on threads of their own) and delivered on the main thread at the
// start of the next frame, after input polling and before the interface, so
// game code never sees a callback in the middle of its own update. Each
// message goes to every MessageReceiver on the active root objects of that
// name, survivor scene first; one nobody takes is logged and dropped.
// Messages posted while delivering wait for the following frame.
class MessageQueue : public EngineSystem {
  public:
    static constexpr int kPriority = -950;

    struct Message {
        std::string receiver;
        std::string method;
        std::string payload;
    };

    // The engine's queue, added on first use.
    static MessageQueue& Ensure(Engine& engine);

    int Priority() const override { return kPriority; }
    void BeginFrame(Engine& engine) override { Deliver(engine); }

    void Post(std::string receiver, std::string method, std::string payload);
    std::size_t PendingCount() const;
    uint64_t DeliveredCount() const { return mDelivered; }

    // Delivers what was pending when the call began.
    void Deliver(Engine& engine);

  private:
    mutable std::mutex mMutex;
    std::vector<Message> mPending;
    uint64_t mDelivered = 0;
};

}  // namespace platform
