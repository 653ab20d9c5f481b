/*
 * Decides each frame whether the picture has to be drawn again, and if so draws the cameras and
 * then the overlays. Render folds the gathered world and the overlay signatures into a digest,
 * compares it with that of the last drawn frame, and weighs the time since that frame and since
 * the last activity before it calls DrawFrame. The gathered world is scratch state shared by the
 * digest, the drawing and the off-screen paths, so each fills it anew and clears it when done.
 * Drawing relies on PrepareRenderer, which makes the context current and supplies a renderer that
 * belongs to it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, RenderSettings settings) : mEngine(engine), mSettings(settings) {
    mExposedConnection = engine.onExposed.Connect([this] { mRedraw = true; });
}

RenderSystem::~RenderSystem() {
    mEngine.onExposed.Disconnect(mExposedConnection);
    // GL names are freed in the context they came from, if it still lives.
    if (mRenderer && mRenderer->Context()) mRenderer->Context()->MakeCurrent();
    mRenderer.reset();
}

std::shared_ptr<GlContext> RenderSystem::CurrentContext() {
    auto* window = mEngine.GetSystem<Window>();
    return window ? window->Context() : nullptr;
}

bool RenderSystem::HasContext() const {
    auto* window = mEngine.GetSystem<Window>();
    return window && window->IsOpen();
}

// Has to succeed before anything is drawn. It builds a new SceneRenderer when there is none or
// when the window's context is a different one. A renderer whose shaders failed is kept, so it is
// not built again every frame, and only the first failure is logged.
bool RenderSystem::PrepareRenderer() {
    auto context = CurrentContext();
    if (!context) return false;
    context->MakeCurrent();
    if (!mRenderer || mRenderer->Context() != context) {
        mRenderer = std::make_unique<SceneRenderer>(context, RenderAssets::Of(mEngine));
        if (!mRenderer->Valid() && !mReportedError) {
            mReportedError = true;
            mEngine.GetLog().Errorf("render: shaders failed: {}", mRenderer->Error());
        }
    }
    return mRenderer->Valid();
}

int RenderSystem::AddOverlay(int order, Overlay overlay, OverlaySignature signature) {
    const int id = mNextOverlay++;
    mOverlays.push_back({id, order, std::move(overlay), std::move(signature)});
    mRedraw = true;
    // The sort is stable, so overlays of equal order run in the order they were added.
    std::stable_sort(mOverlays.begin(), mOverlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(mOverlays, [id](const OverlayEntry& e) { return e.id == id; });
    mRedraw = true;
}

// Screen size and shadow settings are signed along with the world because they change the picture
// without touching a component. The overlay count and ids let the digest show that one was added
// or removed. The world is walked even when an overlay has no signature, since that walk also
// reports one-shot effects as activity.
std::optional<uint64_t> RenderSystem::FrameDigest() {
    GatherWorld();
    FrameSignature sign;
    const Screen& screen = mEngine.GetScreen();
    sign.Add(screen.width);
    sign.Add(screen.height);
    sign.Add(mSettings.shadows);
    sign.Add(mSettings.shadowMapSize);
    sign.Add(mSettings.softShadows);
    // A one-shot effect on screen is followed like a driving car: no rest.
    if (mWorld.Sign(sign)) NoteActivity();
    bool always = false;
    mWorld.Clear();
    sign.Add(mOverlays.size());
    for (const auto& o : mOverlays) {
        sign.Add(o.id);
        if (o.signature)
            o.signature(mEngine, screen.width, screen.height, sign);
        else
            always = true;
    }
    if (always) return std::nullopt;
    return sign.Value();
}

void RenderSystem::GatherWorld() {
    const auto start = Clock::now();
    mWorld.Clear();
    const int uiLayer = mEngine.Layers().Find("UI").value_or(-1);
    // Active scene first, so its light wins over a survivor's.
    mWorld.Gather(mEngine.ActiveScene(), uiLayer);
    mWorld.Gather(mEngine.Scenes().Survivors(), uiLayer);
    mStats.gatherMs = Ms(start);
}

void RenderSystem::DrawFrame(unsigned framebuffer) {
    const auto start = Clock::now();
    mStats = {};
    GatherWorld();
    const Screen& screen = mEngine.GetScreen();

    std::vector<Camera*> cameras = mWorld.cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<const RenderTexture*> cleared;
    bool screenCleared = false;
    for (Camera* camera : cameras) {
        SceneRenderer::Target target;
        if (RenderTexture* rt = camera->targetTexture.get()) {
            if (!rt->Create(mRenderer->Context())) continue;
            // Only the first camera drawing into a given target is told to clear it, so a camera
            // of depth 1 adds to what one of depth 0 drew there.
            target = {rt->Framebuffer(), rt->Width(), rt->Height(),
                      std::find(cleared.begin(), cleared.end(), rt) == cleared.end()};
            cleared.push_back(rt);
        } else {
            target = {framebuffer, screen.width, screen.height, !screenCleared};
            screenCleared = true;
        }
        mRenderer->Draw(*camera, mWorld, target, mSettings, mStats);
        if (camera->targetTexture) camera->targetTexture->Resolve();
    }
    if (!screenCleared) {
        // No camera drew to the screen: start the overlays from black.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A copy: an overlay may add or remove overlays while it runs.
    const auto overlays = mOverlays;
    for (const auto& o : overlays)
        o.fn(mEngine, screen.width, screen.height);
    // The gathered pointers are only good for this frame.
    mWorld.Clear();
    mStats.cpuMs = Ms(start);
}

void RenderSystem::Render(Engine&) {
    if (mEngine.InBackground()) {
        // The surface may be gone; the first frame back in front is drawn whole.
        mFrameDrawn = false;
        mRedraw = true;
        return;
    }
    // Set before the renderer check, so FrameDrawn reports true when there is no usable renderer.
    mFrameDrawn = true;
    if (!PrepareRenderer()) return;
    if (!mPendingShots.empty()) {
        // Drawn off-screen first from the same state, so the picture equals
        // the frame about to be presented whatever the window's format.
        auto image = CaptureFrame();
        for (const auto& file : mPendingShots) {
            std::string why = "the frame could not be captured";
            if (!image || !image->SavePng(file, &why))
                mEngine.GetLog().Errorf("render: screenshot {} failed: {}", file.string(), why);
        }
        mPendingShots.clear();
    }
    const auto now = Clock::now();
    if (auto* input = mEngine.GetSystem<Input>(); input && input->PlayerActive()) mLastActivity = now;
    const auto digest = FrameDigest();
    const double shownFor = std::chrono::duration<double>(now - mShownAt).count();
    // Read after FrameDigest, which may just have noted activity. That moment is later than `now`,
    // so the value can be slightly negative, which is still below a positive rest time.
    const double quiet = std::chrono::duration<double>(now - mLastActivity).count();
    const bool deepRest = quiet >= mSettings.deepRestAfterSeconds;
    // Overlays that cannot tell what they draw (no digest) keep the full rate.
    const bool resting = digest && (deepRest || quiet >= mSettings.restAfterSeconds);
    mEngine.Time().restingFrameRate = !resting   ? 0
                                      : deepRest ? mSettings.deepRestingTickRate
                                                 : mSettings.restingTickRate;
    bool draw = true;
    // An unchanged picture waits for the keep-alive interval. A changed one is drawn at once
    // unless the screen is resting; then 12 frames a second means at least 1/12 s, about 83 ms,
    // since the last drawn frame, and 3 means about 333 ms. A rate of zero or less removes that
    // wait.
    if (digest && mShownDigest && !mRedraw) {
        if (*digest == *mShownDigest) {
            draw = shownFor >= kKeepAliveSeconds;
        } else if (resting) {
            const double rate = deepRest ? mSettings.deepRestingFrameRate : mSettings.restingFrameRate;
            draw = rate <= 0.0 || shownFor >= 1.0 / rate;
        }
    }
    mFrameDrawn = draw;
    if (!draw) {
        ++mSkippedFrames;
        return;
    }
    DrawFrame(0);
    ++mDrawnFrames;
    mRedraw = false;
    // A nullopt digest is stored as well, so the frame after one with an unsigned overlay is drawn
    // too.
    mShownDigest = digest;
    mShownAt = now;
}

// Counts go into a local RenderStats, so the camera and draw-call figures of the last frame stay
// readable. The size override is set only once both early failures are ruled out and goes back to
// zero after drawing, and the caller's framebuffer binding is restored.
bool RenderSystem::RenderCamera(Camera& camera, RenderTexture& target) {
    if (!PrepareRenderer() || !target.Create(mRenderer->Context())) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GatherWorld();
    // The camera's aspect follows the texture it draws into now.
    camera.mOverrideSize = {float(target.Width()), float(target.Height())};
    RenderStats stats;
    mRenderer->Draw(camera, mWorld, {target.Framebuffer(), target.Width(), target.Height(), true}, mSettings,
                    stats);
    target.Resolve();
    camera.mOverrideSize = {0.f, 0.f};
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    mWorld.Clear();
    return true;
}

// Goes through DrawFrame and so replaces mStats, but it does not itself touch the shown digest,
// the redraw flag or the frame counters, which Render uses to decide about the window.
std::optional<Image> RenderSystem::CaptureFrame() {
    if (!PrepareRenderer()) return std::nullopt;
    const Screen& screen = mEngine.GetScreen();
    // As smooth as the window: multisampled when the window is.
    RenderTexture frame(screen.width, screen.height, true, mRenderer->Context()->Samples());
    if (!frame.Create(mRenderer->Context())) return std::nullopt;
    DrawFrame(frame.Framebuffer());
    frame.Resolve();
    auto image = frame.ReadPixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file, std::string* error) {
    auto image = CaptureFrame();
    if (!image) {
        if (error) *error = "the frame could not be captured";
        return false;
    }
    return image->SavePng(file, error);
}

// Only queues the path: the next Render in the foreground with a working renderer writes it, and
// the list is emptied then even if saving failed.
void RenderSystem::RequestScreenshot(const std::filesystem::path& file) {
    mPendingShots.push_back(file);
}

bool RenderSystem::Screenshot(const RenderTexture& target, const std::filesystem::path& file) {
    auto image = target.ReadPixels();
    return image && image->SavePng(file);
}

}  // namespace platform
