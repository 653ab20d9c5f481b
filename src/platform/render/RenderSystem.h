#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Image.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Window.h"

namespace platform {

class Camera;
class Engine;
class FrameSignature;
class GlContext;
class RenderTexture;
class SceneRenderer;

// Draws the 3D world each frame when the window has a GL context: every
// enabled camera of the survivor and active scenes in ascending depth, into
// the window or its target texture, then the overlay passes (the UI) in
// ascending order, just before the window presents. Objects on the "UI"
// layer are left to those overlays. Without a context (headless) it draws
// nothing; the components keep working.
//
// A frame that would look exactly like the one on screen is not drawn or
// presented: the world (moving particles included) and every overlay feed a
// digest of what they draw, and only a different digest (or an overlay that
// cannot tell, a redraw request, or the slow keep-alive interval) fills the
// pixels again. On a software renderer or a phone's GPU that is most of the cost
// of a screen at rest.
//
// Screens at rest still carry slow ambient motion (a turning show car,
// spinning coins, an idling engine, looping sparkles). Once nobody has
// touched the screen for a while and nothing the player follows is moving
// (NoteActivity, or a one-shot particle effect on screen), such changes are
// drawn at a resting rate, and at a lower one after a long rest
// (RenderSettings). Input brings back every frame at once.
class RenderSystem : public EngineSystem {
  public:
    static constexpr int kPriority = Window::kPriority - 1000;
    // Called with the frame's framebuffer bound (the window's, or an
    // off-screen one for screenshots: overlays draw into whatever is bound),
    // the viewport covering it, depth testing and face culling off and alpha
    // blending on.
    using Overlay = std::function<void(Engine&, int width, int height)>;
    // Feeds what the overlay would draw at this size into the digest.
    using OverlaySignature = std::function<void(Engine&, int width, int height, FrameSignature&)>;
    // The longest a still picture stays up without being drawn again.
    static constexpr double kKeepAliveSeconds = 2.0;

    explicit RenderSystem(Engine& engine, RenderSettings settings = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    int Priority() const override { return kPriority; }
    void Render(Engine& engine) override;

    bool HasContext() const;
    RenderSettings& Settings() { return mSettings; }
    const RenderSettings& Settings() const { return mSettings; }
    const RenderStats& Stats() const { return mStats; }

    // Without a signature the overlay counts as changing every frame.
    int AddOverlay(int order, Overlay overlay, OverlaySignature signature = {});
    void RemoveOverlay(int id);

    // Whether this frame was drawn (the window presents only then).
    bool FrameDrawn() const { return mFrameDrawn; }
    // Draws the next frame whatever the digest says (the window was exposed).
    void RequestRedraw() { mRedraw = true; }
    // Something the player follows moves this frame (a car driving): no rest.
    void NoteActivity() { mLastActivity = std::chrono::steady_clock::now(); }
    // Frames drawn and frames left out (unchanged, or ambient motion at rest).
    uint64_t DrawnFrames() const { return mDrawnFrames; }
    uint64_t SkippedFrames() const { return mSkippedFrames; }

    // Draws one camera into `target` now (an off-screen picture of the map).
    bool RenderCamera(Camera& camera, RenderTexture& target);

    // The frame as it presents now: drawn again (cameras and overlays) into
    // an off-screen target of the screen's size and read back. Between
    // frames this equals the last presented frame. Empty without a context.
    std::optional<Image> CaptureFrame();
    // False when the frame cannot be captured or written; the reason in `error` when given.
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // Saves the next frame, captured just before it is drawn and presented.
    void RequestScreenshot(const std::filesystem::path& file);
    // A render target's pixels as a PNG.
    static bool Screenshot(const RenderTexture& target, const std::filesystem::path& file);

  private:
    std::shared_ptr<GlContext> CurrentContext();
    bool PrepareRenderer();
    void GatherWorld();
    // Cameras that draw to the screen draw into `framebuffer` (0: the window).
    void DrawFrame(unsigned framebuffer);
    // The digest of the frame about to be drawn; nullopt when it must be
    // drawn anyway. Gathers the world.
    std::optional<uint64_t> FrameDigest();

    Engine& mEngine;
    RenderSettings mSettings;
    RenderStats mStats;
    RenderWorld mWorld;
    std::unique_ptr<SceneRenderer> mRenderer;
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
        OverlaySignature signature;
    };
    std::vector<OverlayEntry> mOverlays;
    int mNextOverlay = 1;
    std::vector<std::filesystem::path> mPendingShots;
    bool mReportedError = false;
    bool mFrameDrawn = false;
    bool mRedraw = true;
    std::optional<uint64_t> mShownDigest;
    std::chrono::steady_clock::time_point mShownAt;
    std::chrono::steady_clock::time_point mLastActivity = std::chrono::steady_clock::now();
    uint64_t mDrawnFrames = 0, mSkippedFrames = 0;
    int mExposedConnection = 0;
};

}  // namespace platform
