/*
 * Wraps one SDL GL context and keeps the set of objects holding names in it, plus a count per kind
 * of name. Construction makes the context current and then reads its sample count. Lose is
 * one-way: it empties the bookkeeping once, and afterwards MakeCurrent fails and Track does
 * nothing.
 */
#include "platform/render/GlContext.h"

#include <numeric>

#include <SDL.h>

#include "platform/render/Gl.h"

namespace platform {

GlContext::GlContext(SDL_Window* window, void* context) : mWindow(window), mContext(context) {
    MakeCurrent();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    mSamples = samples;
}

std::shared_ptr<GlContext> GlContext::Borrow(SDL_Window* window, void* context) {
    auto borrowed = std::make_shared<GlContext>(window, context);
    borrowed->mOwned = false;
    return borrowed;
}

GlContext::~GlContext() {
    if (mContext && mOwned) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
}

bool GlContext::MakeCurrent() const {
    if (mLost) return false;
    return SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) == 0;
}

void GlContext::Lose(bool deleteNative) {
    if (mLost) return;
    // Set before the loop, so LiveContext already returns null for objects that release names
    // while forgetting.
    mLost = true;
    // A copy: an object may drop further names of its own while forgetting.
    const std::unordered_set<GpuResource*> resources = std::move(mResources);
    mResources.clear();
    for (GpuResource* resource : resources)
        resource->ForgetGpu();
    mLive.fill(0);
    if (mContext && deleteNative && mOwned) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    // Null keeps the destructor from deleting the context a second time.
    mContext = nullptr;
}

void GlContext::Track(GpuResource& resource) {
    if (mLost) return;
    mResources.insert(&resource);
}

void GlContext::Untrack(GpuResource& resource) {
    mResources.erase(&resource);
}

int GlContext::LiveObjects() const {
    return std::accumulate(mLive.begin(), mLive.end(), 0);
}

}  // namespace platform
