/*
 * Owns an SDL GL context, deleting it on destruction, and makes it current on request.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>

#include "platform/render/Gl.h"

namespace platform {

GlContext::GlContext(SDL_Window* window, void* context) : mWindow(window), mContext(context) {
    // glGetIntegerv asks the current context, so this one has to be made current first.
    MakeCurrent();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    mSamples = samples;
}

GlContext::~GlContext() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
}

bool GlContext::MakeCurrent() const {
    return SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) == 0;
}

}  // namespace platform
