#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/DeviceSdkBridge.h"

namespace platform {
class Log;
}

namespace carline {

// The device SDK on Android: each call fetches the Java singleton of the
// class by its static getInstance() and invokes the named method by
// reflection with the arguments boxed (dictionaries become
// org.json.JSONObject). Messages come back through the Java side's
// com.carline.sdk.NativeBridge.sendMessage(receiver, method, payload),
// on whatever thread the SDK uses; the sink queues them for the main thread.
// Calls must come from a thread attached to the Java VM (the game's).
class JniSdkBridge : public DeviceSdkBridge {
  public:
    // Null when there is no Java environment.
    static std::unique_ptr<JniSdkBridge> Create(platform::Log& log);

    JniSdkBridge(JavaVM* vm, platform::Log& log);
    ~JniSdkBridge() override;

    platform::Json CallStatic(std::string_view className, std::string_view method,
                              const platform::Json& args) override;

    // From the Java side's native method.
    void Receive(std::string receiver, std::string method, std::string payload) const {
        SendMessage(std::move(receiver), std::move(method), std::move(payload));
    }

  private:
    JNIEnv* Env() const;
    jclass FindClass(JNIEnv* env, std::string_view className);
    jobject Box(JNIEnv* env, const platform::Json& value);
    platform::Json Unbox(JNIEnv* env, jobject value);
    bool CheckException(JNIEnv* env, std::string_view what);

    JavaVM* mVm;
    platform::Log& mLog;
    std::map<std::string, jclass, std::less<>> mClasses;  // global references
};

}  // namespace carline
