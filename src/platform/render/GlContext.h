#pragma once

#include <memory>

struct SDL_Window;

namespace platform {

// One OpenGL ES context and the window surface it draws to. GPU objects
// (meshes, textures, render targets) remember the context they were made in
// through a weak pointer: they free their GL names only while that context
// still exists, and make new ones when drawn in a different context.
class GlContext {
  public:
    GlContext(SDL_Window* window, void* context);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool MakeCurrent() const;
    SDL_Window* Window() const { return mWindow; }
    int Samples() const { return mSamples; }

  private:
    SDL_Window* mWindow;
    void* mContext;
    int mSamples = 0;
};

using GlContextRef = std::weak_ptr<GlContext>;

// True when `owner` is the still-living context `ctx`.
inline bool SameContext(const GlContextRef& owner, const GlContext* ctx) {
    auto locked = owner.lock();
    return locked && locked.get() == ctx;
}

}  // namespace platform
