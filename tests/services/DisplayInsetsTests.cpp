/*
 * Follows the window's safe insets from the native function the activity calls to the engine's
 * screen. Posted values wait in a store shared by the whole process until the next frame applies
 * them, so a test posts, runs a frame and then reads the screen. Because that store outlives a
 * single engine, it is emptied before and after each test.
 */
#include <jni.h>

#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/DisplayInsets.h"

// What the activity calls when the window's insets change.
extern "C" JNIEXPORT void JNICALL Java_com_carline_game_CarlineActivity_nativeSetSafeInsets(JNIEnv*, jclass,
                                                                                            jint, jint, jint,
                                                                                            jint);

namespace carline::test {
namespace {

using platform::DisplayInsets;

class DisplayInsetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Takes out whatever an earlier test left waiting, which would otherwise reach this engine
        // in its first frame.
        DisplayInsets::Process().Take();
        input = &engine.AddSystem<platform::Input>(engine);
    }
    void TearDown() override { DisplayInsets::Process().Take(); }

    // Returns the values in the order top, bottom, left, right, the same as Post(), so both sides
    // compare field by field.
    DisplayInsets::Insets Screen() {
        const platform::Screen& s = engine.GetScreen();
        return {s.safeTop, s.safeBottom, s.safeLeft, s.safeRight};
    }
    void Post(int top, int bottom, int left, int right) {
        // Null stands for the Java environment and class, so these tests work only while the
        // native function uses neither.
        Java_com_carline_game_CarlineActivity_nativeSetSafeInsets(nullptr, nullptr, top, bottom, left, right);
    }

    platform::Engine engine;  // headless, 1080x1920
    platform::Input* input = nullptr;
};

TEST_F(DisplayInsetsTest, TheActivitysInsetsReachTheScreenAtTheNextFrame) {
    // Posts from another thread, and joins it so that the values have certainly arrived. The
    // screen must still read zero until a frame runs.
    std::thread([this] { Post(96, 48, 0, 0); }).join();
    EXPECT_EQ(Screen(), (DisplayInsets::Insets{}));
    engine.RunFrames(1);
    EXPECT_EQ(Screen(), (DisplayInsets::Insets{96, 48, 0, 0}));

    // Two changes within a frame: the last one counts.
    Post(10, 0, 0, 0);
    Post(120, 60, 30, 30);
    engine.RunFrames(1);
    EXPECT_EQ(Screen(), (DisplayInsets::Insets{120, 60, 30, 30}));
}

TEST_F(DisplayInsetsTest, ImpossibleInsetsLeaveTheScreenAsItWas) {
    // Starts from insets other than zero, so that ignoring a bad value can be told from resetting
    // the screen to zero.
    Post(96, 48, 0, 0);
    engine.RunFrames(1);
    struct Case {
        DisplayInsets::Insets insets;
        const char* why;
    };
    // The limits are met exactly: 1000 + 920 uses up the height of 1920 and 540 + 540 the width of
    // 1080. Insets that leave no pixel are refused just as negative ones are.
    for (const Case& c :
         {Case{{-1, 0, 0, 0}, "negative"}, Case{{1000, 920, 0, 0}, "nothing left of the height"},
          Case{{0, 0, 540, 540}, "nothing left of the width"}}) {
        Post(c.insets.top, c.insets.bottom, c.insets.left, c.insets.right);
        engine.RunFrames(1);
        EXPECT_EQ(Screen(), (DisplayInsets::Insets{96, 48, 0, 0})) << c.why;
    }
}

}  // namespace
}  // namespace carline::test
