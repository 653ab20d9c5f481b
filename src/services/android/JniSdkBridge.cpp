/*
 * Carries calls from the game to Java singletons, and Java messages back to the game. CallStatic
 * takes the thread's JNIEnv, gets the class from a cache of global references, fetches the
 * singleton, picks a method by name and argument count and invokes it by reflection. Box turns
 * each JSON argument into a Java object and Unbox turns the answer back into JSON; a lookup or
 * call that fails gives a null value. In the other direction, the native sendMessage reaches the
 * bridge through gActive, which the constructor sets and the destructor clears under gActiveMutex.
 */
#include "services/android/JniSdkBridge.h"

#include "platform/core/Log.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace carline {

using platform::Json;

namespace {

// The bridge the Java side's messages go to; only one exists per process.
std::mutex gActiveMutex;
// Not owned. Null until a bridge is constructed and again once the registered one is destroyed; it
// is read and written under gActiveMutex.
JniSdkBridge* gActive = nullptr;

// A null string, or one whose characters can't be fetched, gives an empty result. The text is
// copied before the release because the JNI pointer is invalid afterwards.
std::string ToStdString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

// "com.carline.sdk.Analytics" -> "com/carline/sdk/Analytics"
std::string JniName(std::string_view className) {
    std::string name(className);
    // JNI class lookups and type signatures separate packages with slashes where Java source has
    // dots.
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

}  // namespace

// Off Android the block below is compiled out, so this only logs and returns null.
std::unique_ptr<JniSdkBridge> JniSdkBridge::Create(platform::Log& log) {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK && vm) return std::make_unique<JniSdkBridge>(vm, log);
#endif
    log.Error("sdk: no Java VM");
    return nullptr;
}

JniSdkBridge::JniSdkBridge(JavaVM* vm, platform::Log& log) : mVm(vm), mLog(log) {
    std::lock_guard lock(gActiveMutex);
    // The newest bridge takes over the messages, even if an older one still exists.
    gActive = this;
}

JniSdkBridge::~JniSdkBridge() {
    {
        // sendMessage holds this mutex while it delivers, so waiting for it here lets a message in
        // progress finish before the bridge goes away.
        std::lock_guard lock(gActiveMutex);
        // A newer bridge may have registered itself since; its entry must stay.
        if (gActive == this) gActive = nullptr;
    }
    // The cached classes are global references, which Java never frees by itself, and deleting
    // them needs this thread's environment.
    if (JNIEnv* env = Env())
        for (auto& [name, cls] : mClasses)
            env->DeleteGlobalRef(cls);
}

// A JNIEnv belongs to one thread, so it is asked for on each use instead of being stored. A thread
// that isn't attached to the VM gets null; nothing here attaches it.
JNIEnv* JniSdkBridge::Env() const {
    JNIEnv* env = nullptr;
    if (mVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// Returns true if a Java exception was pending, after logging it with `what` as the prefix. No
// exception is pending afterwards, so the caller may go on using JNI, if only to clean up.
bool JniSdkBridge::CheckException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before the lookups below, since most JNI functions must not be called while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "unknown";
    if (error) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        // toString() may itself throw; the text then stays "unknown" and the second exception is
        // cleared too.
        if (!env->ExceptionCheck()) text = ToStdString(env, message);
        env->ExceptionClear();
        env->DeleteLocalRef(message);
        env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(error);
    }
    mLog.Error(std::string(what) + text);
    return true;
}

// Returns a global reference that mClasses owns, so callers must not delete it. A failed lookup
// isn't cached, and the next call tries again.
jclass JniSdkBridge::FindClass(JNIEnv* env, std::string_view className) {
    if (auto it = mClasses.find(className); it != mClasses.end()) return it->second;
    jclass local = env->FindClass(JniName(className).c_str());
    if (CheckException(env, "sdk: class not found: ") || !local) return nullptr;
    // The local reference ends with its JNI frame; only a global one can be kept between calls.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    mClasses.emplace(std::string(className), global);
    return global;
}

// Returns a local reference that the caller's frame frees. Null, arrays and other kinds without a
// branch give a Java null.
jobject JniSdkBridge::Box(JNIEnv* env, const Json& value) {
    if (value.is_string()) return env->NewStringUTF(value.get<std::string>().c_str());
    if (value.is_boolean()) {
        jclass cls = env->FindClass("java/lang/Boolean");
        jmethodID of = env->GetStaticMethodID(cls, "valueOf", "(Z)Ljava/lang/Boolean;");
        jobject boxed =
            env->CallStaticObjectMethod(cls, of, jboolean(value.get<bool>() ? JNI_TRUE : JNI_FALSE));
        env->DeleteLocalRef(cls);
        return boxed;
    }
    // Whole numbers are picked out before the general number test: 5 travels as an Integer and 5.0
    // as a Double. Method.invoke can widen an Integer to a long or double parameter, but never
    // narrows a Double to an int.
    if (value.is_number_integer()) {
        jclass cls = env->FindClass("java/lang/Integer");
        jmethodID of = env->GetStaticMethodID(cls, "valueOf", "(I)Ljava/lang/Integer;");
        jobject boxed = env->CallStaticObjectMethod(cls, of, jint(value.get<int64_t>()));
        env->DeleteLocalRef(cls);
        return boxed;
    }
    if (value.is_number()) {
        jclass cls = env->FindClass("java/lang/Double");
        jmethodID of = env->GetStaticMethodID(cls, "valueOf", "(D)Ljava/lang/Double;");
        jobject boxed = env->CallStaticObjectMethod(cls, of, jdouble(value.get<double>()));
        env->DeleteLocalRef(cls);
        return boxed;
    }
    if (value.is_object()) {
        // A dictionary travels as a JSONObject built from its text. Without
        // the class (a VM that lacks it) FindClass leaves an exception
        // pending, and calling on regardless would bring the VM down.
        constexpr std::string_view kFailed = "sdk: ThinkingAnalytics: unexpected exception: ";
        jclass cls = env->FindClass("org/json/JSONObject");
        if (CheckException(env, kFailed) || !cls) return nullptr;
        jmethodID make = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
        if (CheckException(env, kFailed) || !make) {
            env->DeleteLocalRef(cls);
            return nullptr;
        }
        jstring text = env->NewStringUTF(platform::WriteJson(value).c_str());
        jobject dict = env->NewObject(cls, make, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        if (CheckException(env, kFailed)) return nullptr;
        return dict;
    }
    return nullptr;
}

// Understands strings, booleans and numbers; any other object becomes null, and so does the null
// that reflection returns for a void method.
Json JniSdkBridge::Unbox(JNIEnv* env, jobject value) {
    if (!value) return nullptr;
    Json out = nullptr;
    jclass string = env->FindClass("java/lang/String");
    jclass boolean = env->FindClass("java/lang/Boolean");
    jclass number = env->FindClass("java/lang/Number");
    if (env->IsInstanceOf(value, string)) {
        out = ToStdString(env, static_cast<jstring>(value));
    } else if (env->IsInstanceOf(value, boolean)) {
        jmethodID get = env->GetMethodID(boolean, "booleanValue", "()Z");
        out = env->CallBooleanMethod(value, get) == JNI_TRUE;
    } else if (env->IsInstanceOf(value, number)) {
        // The numeric boxes all extend Number, so one call serves them, and an Integer 7 comes
        // back as the double 7.0.
        jmethodID get = env->GetMethodID(number, "doubleValue", "()D");
        out = double(env->CallDoubleMethod(value, get));
    }
    env->DeleteLocalRef(number);
    env->DeleteLocalRef(boolean);
    env->DeleteLocalRef(string);
    return out;
}

Json JniSdkBridge::CallStatic(std::string_view className, std::string_view method, const Json& args) {
    JNIEnv* env = Env();
    if (!env) {
        mLog.Error("sdk: called from a thread without a Java environment");
        return nullptr;
    }
    jclass cls = FindClass(env, className);
    if (!cls) return nullptr;
    // Collects the local references made from here on, with room for one boxed object per
    // argument, so every exit below must pop it. The class is a global reference and outlives the
    // frame.
    env->PushLocalFrame(32 + jint(args.size()));
    // For "com.carline.sdk.Analytics" this is "()Lcom/carline/sdk/Analytics;": getInstance must
    // take nothing and be declared to return exactly its own class.
    const std::string instanceSignature = "()L" + JniName(className) + ";";
    jmethodID getInstance = env->GetStaticMethodID(cls, "getInstance", instanceSignature.c_str());
    if (CheckException(env, "sdk: no getInstance: ") || !getInstance) {
        env->PopLocalFrame(nullptr);
        return nullptr;
    }
    jobject instance = env->CallStaticObjectMethod(cls, getInstance);
    if (CheckException(env, "sdk: getInstance failed: ") || !instance) {
        env->PopLocalFrame(nullptr);
        return nullptr;
    }

    // The method by name and argument count; Method.invoke unboxes the arguments.
    jclass objectClass = env->FindClass("java/lang/Object");
    jobjectArray boxed = env->NewObjectArray(jsize(args.size()), objectClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i)
        env->SetObjectArrayElement(boxed, jsize(i), Box(env, args[i]));
    jclass classClass = env->FindClass("java/lang/Class");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    jmethodID getMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    jmethodID getName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    jmethodID getParameterCount = env->GetMethodID(methodClass, "getParameterCount", "()I");
    jmethodID invoke =
        env->GetMethodID(methodClass, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, getMethods));
    jobject target = nullptr;
    // getMethods lists public methods, inherited ones included, and the first match ends the loop.
    // Argument types aren't compared, so overloads with the same number of arguments can't be told
    // apart.
    for (jsize i = 0, n = methods ? env->GetArrayLength(methods) : 0; i < n && !target; ++i) {
        // References of methods that don't match are freed on each pass, as a class may have far
        // more methods than the frame has room for.
        jobject m = env->GetObjectArrayElement(methods, i);
        auto name = static_cast<jstring>(env->CallObjectMethod(m, getName));
        if (ToStdString(env, name) == method && env->CallIntMethod(m, getParameterCount) == jint(args.size()))
            target = m;
        else
            env->DeleteLocalRef(m);
        env->DeleteLocalRef(name);
    }
    Json result = nullptr;
    if (!target) {
        mLog.Errorf("sdk: {} has no method {} taking {} arguments", className, method, args.size());
    } else {
        // An exception thrown inside the method arrives wrapped in an InvocationTargetException.
        // Unbox copies the answer out before the frame that holds it is popped.
        jobject answer = env->CallObjectMethod(target, invoke, instance, boxed);
        if (!CheckException(env, "sdk: call failed: ")) result = Unbox(env, answer);
    }
    env->PopLocalFrame(nullptr);
    return result;
}

}  // namespace carline

extern "C" JNIEXPORT void JNICALL Java_com_carline_sdk_NativeBridge_sendMessage(JNIEnv* env, jclass,
                                                                                jstring receiver,
                                                                                jstring method,
                                                                                jstring payload) {
    // Held during the whole delivery so the bridge can't be destroyed halfway. The mutex isn't
    // recursive, so nothing that Receive runs may create or destroy a bridge. With no bridge the
    // message is dropped.
    std::lock_guard lock(carline::gActiveMutex);
    if (carline::gActive)
        carline::gActive->Receive(carline::ToStdString(env, receiver), carline::ToStdString(env, method),
                                  carline::ToStdString(env, payload));
}
