package com.carline.sdk;

/**
 * The way back into the game: a message for one of the game's named
 * receivers ("AdvertisingProxy", "AppsflyerSDK", ...). Any thread may send;
 * the game queues the message for its main thread.
 */
public final class NativeBridge {
    private NativeBridge() {}

    // In libmain.so (src/services/android/JniSdkBridge.cpp).
    public static native void sendMessage(String receiver, String method, String payload);
}
