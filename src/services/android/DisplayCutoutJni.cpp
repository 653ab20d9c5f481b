#include <jni.h>

#include "platform/ui/DisplayInsets.h"

// The display-cutout insets in pixels, sent by the activity on its UI thread
// whenever the window's insets change; the next frame applies them.
extern "C" JNIEXPORT void JNICALL Java_com_carline_game_CarlineActivity_nativeSetSafeInsets(
    JNIEnv*, jclass, jint top, jint bottom, jint left, jint right) {
    platform::DisplayInsets::Process().Post({int(top), int(bottom), int(left), int(right)});
}
