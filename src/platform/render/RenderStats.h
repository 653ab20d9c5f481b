#pragma once

namespace platform {

// What the last frame drew and how long our side of it took on the CPU
// (gathering the scene, building geometry and issuing GL calls; the GPU's
// own work and the buffer swap are not included).
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int particles = 0;
    int shadowPasses = 0;    // shadow maps drawn (not reused)
    double gatherMs = 0.0;   // walking the scenes
    double collectMs = 0.0;  // culling, line and particle geometry, sorting
    double cpuMs = 0.0;      // the whole frame on our side, GL calls included
};

}  // namespace platform
