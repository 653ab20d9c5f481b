#pragma once

namespace platform {

// Quality switches of the renderer.
struct RenderSettings {
    bool shadows = true;
    int shadowMapSize = 1024;
    // Four filtered shadow taps (a soft edge) instead of one.
    bool softShadows = true;
    // Share of their particles the effects emit (1: all of them).
    float particleDensity = 1.f;
    // Ambient motion on a screen nobody touches: after this many quiet
    // seconds it is drawn at the resting rate, after the long rest at the
    // deep one (frames a second). A player who has not touched the screen
    // for eight seconds is not watching a turning show car; the first touch
    // brings every frame back.
    double restAfterSeconds = 3.0;
    double restingFrameRate = 12.0;
    double deepRestAfterSeconds = 8.0;
    double deepRestingFrameRate = 3.0;
    // How often the game itself runs meanwhile (input is looked at, the
    // ambient motion moves on).
    int restingTickRate = 20;
    int deepRestingTickRate = 10;
};

}  // namespace platform
