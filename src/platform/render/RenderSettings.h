#pragma once

namespace platform {

// Quality switches of the renderer.
struct RenderSettings {
    bool shadows = true;
    int shadowMapSize = 1024;
};

}  // namespace platform
