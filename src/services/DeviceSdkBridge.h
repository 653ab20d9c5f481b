#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace carline {

// The one door to the device's SDK: a call on the singleton of an SDK class
// (fetched by its static "getInstance") with an argument array, and the
// SDK's messages back to named receivers. Arguments are JSON values:
// strings, numbers, booleans, null, and objects for dictionaries, which the
// device side turns into its own dictionary type. Desktop builds back it
// with DevSdkBridge, Android builds with JniSdkBridge.
class DeviceSdkBridge {
  public:
    // Takes a message for a named receiver; the bridge may call it on any thread.
    using MessageSink = std::function<void(std::string receiver, std::string method, std::string payload)>;

    virtual ~DeviceSdkBridge() = default;

    // Returns the method's result, or null when it has none or the call failed.
    virtual platform::Json CallStatic(std::string_view className, std::string_view method,
                                      const platform::Json& args) = 0;

    void SetMessageSink(MessageSink sink) { mSink = std::move(sink); }

  protected:
    void SendMessage(std::string receiver, std::string method, std::string payload) const {
        if (mSink) mSink(std::move(receiver), std::move(method), std::move(payload));
    }

  private:
    MessageSink mSink;
};

}  // namespace carline
