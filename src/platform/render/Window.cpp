/*
 * Opens the SDL window with its GLES 3.0 context, keeps the engine's screen at the drawable size
 * and presents finished frames. Open sets the hints, starts video and calls Create, possibly a
 * second time once the device's capabilities are known. SyncScreen is the one place here that
 * changes the screen size, reached from opening, resizing and the start of each frame.
 * ReplaceContext swaps in a new GlContext behind the same window after a loss, and a null mContext
 * means there is nothing to present to.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"

namespace platform {

Window::Window(Engine& engine, WindowConfig config) : mEngine(engine), mConfig(std::move(config)) {
    if (engine.Headless()) {
        mError = "headless engine";
        return;
    }
    // Failure is not fatal: the object stays usable without a context, and Present and
    // ReplaceContext then do nothing.
    if (!Open()) mEngine.GetLog().Warningf("window: {}", mError);
    mResetConnection = engine.onGraphicsReset.Connect([this] { ReplaceContext(true); });
}

Window::~Window() {
    // The handler captures this, so it is disconnected before anything it uses is torn down.
    mEngine.onGraphicsReset.Disconnect(mResetConnection);
    Destroy();
    if (mVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open() {
    // SDL picks its video driver during initialisation, so this hint must be set before
    // SDL_InitSubSystem.
    if (!mConfig.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, mConfig.videoDriver.c_str());
    // Phones: the back button comes to the game as a key (the game decides
    // what it closes) instead of ending the activity, and the game stays
    // upright. Other systems ignore both.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = std::string("video init failed: ") + SDL_GetError();
        return false;
    }
    mVideoInit = true;
    const int asked = mConfig.msaaSamples > 1 ? mConfig.msaaSamples : 0;
    if (!Create(asked)) return false;
    // Made again when the device's answer differs from the first guess, or
    // when the driver gave more samples than asked for; a surface that
    // simply cannot be multisampled is not tried twice.
    const int wanted = SupportedSamples(mCaps, mConfig.chooseSamples ? mConfig.chooseSamples(mCaps) : asked);
    const int got = mContext->Samples();
    // Asked 4, wanted 2, got 4 makes the window again; so does asked 0, wanted 0, got 4. Asked 4,
    // wanted 4, got 0 does not, since a second try would make the same request.
    if (wanted != got && (wanted != asked || got > wanted)) {
        Destroy();
        if (!Create(wanted)) {
            // A failed Create can leave a window without a context behind, so it is cleared before
            // going back to the first setting.
            Destroy();
            if (!Create(asked)) return false;
        }
    }
    mEngine.GetLog().Infof("window: {} ({}, {} samples)",
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)), mCaps.renderer,
                           mContext->Samples());
    // Test drivers that click into the window need to know where it is.
    int x = 0, y = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    mEngine.GetLog().Infof("window: at {},{}, {}x{}", x, y, mConfig.width, mConfig.height);
    SyncScreen();
    return true;
}

bool Window::Create(int samples) {
    // The attributes apply to windows and contexts created afterwards, so they all have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const bool msaa = samples > 1;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mConfig.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (mConfig.hidden) flags |= SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(mConfig.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mConfig.width, mConfig.height, flags);
    if (!mWindow && msaa) {
        // Some drivers offer no multisampled surface; a plain one still works.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        mWindow = SDL_CreateWindow(mConfig.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   mConfig.width, mConfig.height, flags);
    }
    if (!mWindow) {
        mError = std::string("window creation failed: ") + SDL_GetError();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(mWindow);
    if (!context) {
        mError = std::string("GLES 3.0 context creation failed: ") + SDL_GetError();
        return false;
    }
    // The context is current from its creation, which the swap interval and the GL queries below
    // depend on.
    mContext = std::make_shared<GlContext>(mWindow, context);
    SDL_GL_SetSwapInterval(mConfig.vsync ? 1 : 0);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    mCaps.renderer = renderer ? renderer : "";
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    mCaps.maxSamples = maxSamples;
    GLint counts = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &counts);
    // The first query gives the length of the list and the second fills it. The clamp bounds the
    // allocation at 16 entries, and the vector's size is passed on so that GL writes no more than
    // fits.
    mCaps.sampleCounts.assign(size_t(std::clamp(counts, 0, 16)), 0);
    if (!mCaps.sampleCounts.empty())
        glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, GLsizei(mCaps.sampleCounts.size()),
                              mCaps.sampleCounts.data());
    const glm::ivec2 size = DrawableSize();
    mCaps.screenWidth = size.x;
    mCaps.screenHeight = size.y;
    return true;
}

void Window::Destroy() {
    // The reference to the context is given up before the window it was made for is destroyed.
    mContext.reset();
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    mCaps = {};
}

glm::ivec2 Window::DrawableSize() const {
    // Without a window this returns the engine's own screen size, so SyncScreen finds no
    // difference and emits nothing.
    if (!mWindow) return {mEngine.GetScreen().width, mEngine.GetScreen().height};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return {w, h};
}

void Window::SyncScreen() {
    const glm::ivec2 size = DrawableSize();
    // The last usable size is kept, so listeners of onResize are not handed an empty screen.
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    Screen& screen = mEngine.GetScreen();
    // Several callers may report the same change; comparing first makes onResize fire once for it.
    // A 540x960 window at double density gives a screen of 1080x1920.
    if (screen.width == size.x && screen.height == size.y) return;
    screen.width = size.x;
    screen.height = size.y;
    mEngine.onResize.Emit(size.x, size.y);
}

void Window::HandleResize(int /*width*/, int /*height*/) {
    // The event carries window units; the screen is measured in drawable
    // pixels, which differ on high-density displays.
    SyncScreen();
}

void Window::SetSize(int width, int height) {
    if (!mWindow || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(mWindow, width, height);
    // Where the system applies the new size later, the SyncScreen in BeginFrame picks it up.
    SyncScreen();
}

void Window::BeginFrame(Engine&) {
    SyncScreen();
}

void Window::Render(Engine& engine) {
    // A frame the render system left out keeps the picture already on screen.
    if (auto* render = engine.GetSystem<RenderSystem>(); render && !render->FrameDrawn()) return;
    Present();
}

bool Window::ReplaceContext(bool systemReplaced) {
    if (!mWindow || !mContext) return false;
    // Read before Lose, because the log line below reports how many objects the old context held.
    const int live = mContext->LiveObjects();
    mContext->Lose(!systemReplaced);
    ++mContextLosses;
    // A context the system has already made current is adopted. If none is current, or the loss
    // was triggered here, a new one is created.
    SDL_GLContext context = systemReplaced ? SDL_GL_GetCurrentContext() : nullptr;
    if (!context) context = SDL_GL_CreateContext(mWindow);
    if (!context) {
        mError = std::string("GLES 3.0 context re-creation failed: ") + SDL_GetError();
        mEngine.GetLog().Errorf("window: {}", mError);
        // From here IsOpen is false, and further calls return at the check above instead of trying
        // again.
        mContext.reset();
        return false;
    }
    // A new GlContext is made even for an adopted context, so resources that compare their owner
    // with it see a change and build their GL objects again.
    mContext = std::make_shared<GlContext>(mWindow, context);
    // The swap interval was set for the old context, so it is applied again.
    SDL_GL_SetSwapInterval(mConfig.vsync ? 1 : 0);
    mEngine.GetLog().Infof("window: GL context replaced ({} GL objects were lost)", live);
    // Emitted after mContext is replaced, so listeners already get the new context from Context().
    mEngine.onExposed.Emit();
    return true;
}

void Window::Present() {
    if (mContext) SDL_GL_SwapWindow(mWindow);
}

}  // namespace platform
