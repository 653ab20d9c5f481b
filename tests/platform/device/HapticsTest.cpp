/*
 * Checks that haptic pulses are written to the log in log-only mode, and that device mode holds
 * SDL's haptic subsystem only from the first pulse until the object is destroyed. The fixture
 * collects log lines in a vector for comparison.
 */
#include "platform/device/Haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

class HapticsTest : public ::testing::Test {
  protected:
    HapticsTest() {
        log.SetStderrEnabled(false);
        // The message is copied into a string, as a string_view does not own its text.
        log.SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    Log log;
    std::vector<std::string> lines;
};

TEST_F(HapticsTest, LogOnlyModeWritesEachPulseAndNeverStartsSdl) {
    Haptics haptics(log, Haptics::Mode::LogOnly);
    haptics.Pulse(HapticPulse::Light);
    haptics.Pulse(HapticPulse::Medium);
    haptics.Pulse(HapticPulse::Heavy);
    EXPECT_EQ(lines, (std::vector<std::string>{"haptics: pulse light", "haptics: pulse medium",
                                               "haptics: pulse heavy"}));
    EXPECT_FALSE(haptics.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
}

TEST_F(HapticsTest, DeviceModeStartsLazilyAndFallsBackToTheLog) {
    {
        Haptics haptics(log, Haptics::Mode::Device);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "no pulse yet, so SDL must be untouched";
        haptics.Pulse(HapticPulse::Medium);
        // Whether a device exists depends on the machine, so the log line is required only without
        // one.
        if (!haptics.HasDevice()) {
            EXPECT_EQ(lines.back(), "haptics: pulse medium");
        }
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "the subsystem must be released with the object";
}

}  // namespace
}  // namespace platform
