/*
 * Runs the SDK bridge against a real Java VM and the SDK's Java classes. Calls go from Call()
 * through CallStatic into Java, and their results come back as Json. Answers that come later take
 * the other way: Java calls the registered native method, the bridge's message sink stores the
 * message, and WaitFor() picks it up. All tests share one VM, so state in the Java singletons
 * lasts from one test to the next, while the log, the bridge and the stored messages are new for
 * each test.
 */
#include <jni.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/android/JniSdkBridge.h"

// Declared here only so that Vm() can take its address for RegisterNatives. The names and
// parameters must match the definition that is linked in.
extern "C" JNIEXPORT void JNICALL Java_com_carline_sdk_NativeBridge_sendMessage(JNIEnv*, jclass, jstring,
                                                                                jstring, jstring);

namespace carline::test {
namespace {

// One Java VM for the whole run (a process can make only one), with the
// development SDK's classes as the build compiled them.
JavaVM* Vm() {
    // The static initialiser runs once and keeps its result, even a null one, so after a failed
    // start no later test tries again.
    static JavaVM* vm = [] {
        // The option holds a bare pointer into this string, so the string must live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + CARLINE_SDK_CLASSES;
        JavaVMOption options[2] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                   {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        // The game's library registers itself by name on a phone; here the
        // test binary holds the native method.
        jclass bridge = env->FindClass("com/carline/sdk/NativeBridge");
        // The signature text stands for three strings and no result. It must agree with the Java
        // declaration, or the registration fails and Vm() gives null.
        JNINativeMethod send{const_cast<char*>("sendMessage"),
                             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                             reinterpret_cast<void*>(&Java_com_carline_sdk_NativeBridge_sendMessage)};
        if (!bridge || env->RegisterNatives(bridge, &send, 1) != JNI_OK) return (JavaVM*)nullptr;
        return made;
    }();
    return vm;
}

struct Message {
    std::string receiver, method, payload;
};

class JniSdkBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, so no test meets the null
        // bridge.
        if (!Vm()) GTEST_SKIP() << "no Java VM";
        log.SetStderrEnabled(false);
        log.SetSink([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) errors.emplace_back(text);
        });
        bridge = std::make_unique<JniSdkBridge>(Vm(), log);
        bridge->SetMessageSink([this](std::string receiver, std::string method, std::string payload) {
            // The sink is called on the SDK's thread while the test may be reading `messages` in
            // WaitFor().
            std::lock_guard lock(mutex);
            messages.push_back({std::move(receiver), std::move(method), std::move(payload)});
            arrived.notify_all();
        });
    }

    platform::Json Call(const char* cls, const char* method, platform::Json args = platform::Json::array()) {
        return bridge->CallStatic(std::string("com.carline.sdk.") + cls, method, args);
    }

    // Waits for the message `method`; the SDK answers on its own thread.
    std::optional<Message> WaitFor(const std::string& method) {
        std::unique_lock lock(mutex);
        std::optional<Message> found;
        // The condition is tested before the first sleep and looks through all stored messages, so
        // one that arrived earlier is found too. Messages are not removed, and the latest match
        // wins. After 10 seconds without a match the result is empty.
        arrived.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const Message& m : messages)
                if (m.method == method) found = m;
            return found.has_value();
        });
        return found;
    }

    platform::Log log;
    std::vector<std::string> errors;
    std::unique_ptr<JniSdkBridge> bridge;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Message> messages;
};

TEST_F(JniSdkBridgeTest, CallsReachTheJavaSingletonsWithTheirArguments) {
    EXPECT_EQ(Call("Advertising", "isReadyRewardAd"), true);
    // A boolean reaches a primitive parameter; methods without a result give null.
    EXPECT_TRUE(Call("Advertising", "setEnabled", {false}).is_null());
    EXPECT_EQ(Call("Advertising", "isReadyRewardAd"), false);
    // Switched back on because the flag lives in the VM that all tests share: the next test also
    // expects isReadyRewardAd to give true.
    Call("Advertising", "setEnabled", {true});
    EXPECT_TRUE(Call("CrashReport", "logCrash", {"level", "12"}).is_null());
    EXPECT_TRUE(Call("Analytics", "initialize", {"key", "https://example.invalid"}).is_null());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(JniSdkBridgeTest, WhatCannotBeCalledIsLoggedAndGivesNull) {
    struct Case {
        const char* cls;
        const char* method;
        platform::Json args;
        const char* logged;
    };
    const Case cases[] = {
        {"NoSuchService", "initialize", platform::Json::array(), "class not found"},
        {"CrashReport", "noSuchMethod", platform::Json::array(), "has no method noSuchMethod"},
        {"CrashReport", "logCrash", {"only one"}, "has no method logCrash taking 1"},
        // A number where the method takes text: the call throws inside Java.
        {"CrashReport", "logCrash", {1, 2}, "call failed"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the check below counts the errors of this call alone.
        errors.clear();
        EXPECT_TRUE(Call(c.cls, c.method, c.args).is_null()) << c.method;
        ASSERT_EQ(errors.size(), 1u) << c.cls << "." << c.method;
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
    // The bridge still works afterwards: no exception was left pending.
    EXPECT_EQ(Call("Advertising", "isReadyRewardAd"), true);
}

TEST_F(JniSdkBridgeTest, ADictionaryWithoutAJsonClassIsLoggedAndPassedAsNull) {
    // The desktop JDK has no org.json; the call still goes through with null.
    EXPECT_TRUE(Call("Analytics", "track", {"level_start", {{"level", 3}}}).is_null());
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 compares the start of the line only, since the rest is the text of the
    // Java exception.
    EXPECT_EQ(errors[0].rfind("sdk: ThinkingAnalytics: unexpected exception: ", 0), 0u) << errors[0];
}

TEST_F(JniSdkBridgeTest, TheVideoAnswersFromTheSdksThreadThroughTheNativeBridge) {
    Call("Advertising", "initialize", {"{}", "Admob"});
    // The video is shown only after its loaded message has come.
    const auto loaded = WaitFor("OnRewardAdLoaded");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->receiver, "AdvertisingProxy");

    // The quotes test the escaping: the name travels to Java and back inside a JSON payload and
    // must come out of the parser unchanged.
    Call("Advertising", "showRewardAds", {"AdTips \"quoted\""});
    const auto closed = WaitFor("OnRewardAdClose");
    ASSERT_TRUE(closed) << "no close within 10 s";
    const platform::Json close = platform::Json::parse(closed->payload);
    EXPECT_EQ(close["Status"], "succ");
    EXPECT_EQ(close["Placement"], "AdTips \"quoted\"");
    // Asked for after the close, in whichever order the two arrived, because WaitFor() also
    // searches older messages.
    EXPECT_TRUE(WaitFor("OnRewardAdImpression"));
}

}  // namespace
}  // namespace carline::test
