#pragma once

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
class GlContext;
class RenderTexture;
class SceneRenderer;

// Draws the 3D world each frame when the window has a GL context: every
// enabled camera of the survivor and active scenes in ascending depth, into
// the window or its target texture, then the overlay passes (the UI) in
// ascending order, just before the window presents. Objects on the "UI"
// layer are left to those overlays. Without a context (headless) it draws
// nothing; the components keep working.
class RenderSystem : public EngineSystem {
  public:
    static constexpr int kPriority = Window::kPriority - 1000;
    // Called with the frame's framebuffer bound (the window's, or an
    // off-screen one for screenshots: overlays draw into whatever is bound),
    // the viewport covering it, depth testing and face culling off and alpha
    // blending on.
    using Overlay = std::function<void(Engine&, int width, int height)>;

    explicit RenderSystem(Engine& engine, RenderSettings settings = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    int Priority() const override { return kPriority; }
    void Render(Engine& engine) override;

    bool HasContext() const;
    RenderSettings& Settings() { return mSettings; }
    const RenderStats& Stats() const { return mStats; }

    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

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

    Engine& mEngine;
    RenderSettings mSettings;
    RenderStats mStats;
    RenderWorld mWorld;
    std::unique_ptr<SceneRenderer> mRenderer;
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
    };
    std::vector<OverlayEntry> mOverlays;
    int mNextOverlay = 1;
    std::vector<std::filesystem::path> mPendingShots;
    bool mReportedError = false;
};

}  // namespace platform
