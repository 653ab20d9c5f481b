#pragma once

namespace platform {

// GLSL ES 3.00 sources of the renderer: the surface shader used for meshes,
// ribbons and particles, and the depth-only shader of the shadow pass.
class ShaderSources {
  public:
    static const char* SurfaceVertex();
    static const char* SurfaceFragment();
    static const char* DepthVertex();
    static const char* DepthFragment();
};

}  // namespace platform
