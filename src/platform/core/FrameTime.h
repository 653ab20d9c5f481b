#pragma once

#include <cstdint>

namespace platform {

// The frame clock. In headless runs every frame lasts exactly the fixed
// step, so tests and automation are repeatable; in a window the measured
// frame time is used, clamped so a stall does not throw cars across the map.
struct FrameTime {
    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame
    float timeScale = 1.f;
    double time = 0.0;  // scaled seconds since start
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    float fixedDeltaTime = 1.f / 60.f;  // physics tick
    float headlessStep = 1.f / 60.f;    // frame length when headless
    int targetFrameRate = 60;
    // While the screen rests the window's loop runs this many frames a
    // second instead (0: the target rate); the render system sets it.
    int restingFrameRate = 0;
    float maxDeltaTime = 0.1f;
};

}  // namespace platform
