#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderQuality.h"

struct SDL_Window;

namespace platform {

class Engine;

struct WindowConfig {
    std::string title = "Carline";
    int width = 540;  // portrait phone shape
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;  // 0 or 1: no multisampling
    // SDL video driver to use ("offscreen" for a GL context without a
    // display); empty lets SDL choose.
    std::string videoDriver;
    bool hidden = false;
    // When set, asked once the first context shows what the device offers:
    // the multisampling the window should have. A different answer makes the
    // window again with it, before anything has been drawn.
    std::function<int(const GraphicsCaps&)> chooseSamples;
};

// The game's window and its OpenGL ES 3.0 context. It renders last in the
// frame (highest priority), where it presents what the render system and
// the UI overlays drew. A headless engine gets no window and no GL at all.
// Events are polled elsewhere; the input system forwards size changes to
// HandleResize, and the drawable size is also checked once a frame.
class Window : public EngineSystem {
  public:
    static constexpr int kPriority = 1'000'000;

    explicit Window(Engine& engine, WindowConfig config = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Priority() const override { return kPriority; }
    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;

    bool IsOpen() const { return mContext != nullptr; }
    // Why there is no window, when IsOpen() is false.
    const std::string& Error() const { return mError; }
    SDL_Window* Handle() const { return mWindow; }
    std::shared_ptr<GlContext> Context() const { return mContext; }
    // The device's graphics as the context reports them (empty without one).
    const GraphicsCaps& Caps() const { return mCaps; }

    void Present();
    // Asks for a new window size in screen units; the screen follows the
    // resulting drawable size.
    void SetSize(int width, int height);
    // A resize reported by the event loop (window units). The engine's
    // screen takes the drawable size; onResize fires when it changed.
    void HandleResize(int width, int height);
    glm::ivec2 DrawableSize() const;

    // The GL context was lost and is replaced by a new one: every GL object
    // forgets its names and makes them again from its source when next
    // drawn, and the next frame is drawn whole. With `systemReplaced` the
    // system already made the new context current (SDL reports a device
    // reset after a phone's pause); otherwise the old context is destroyed
    // here, as the system would (tests, the lose_context command). False,
    // with no context left, when no new one could be made.
    bool ReplaceContext(bool systemReplaced = false);
    int ContextLosses() const { return mContextLosses; }

  private:
    bool Open();
    bool Create(int samples);
    void Destroy();
    void SyncScreen();

    Engine& mEngine;
    WindowConfig mConfig;
    SDL_Window* mWindow = nullptr;
    std::shared_ptr<GlContext> mContext;
    GraphicsCaps mCaps;
    bool mVideoInit = false;
    std::string mError;
    int mContextLosses = 0;
    int mResetConnection = 0;
};

}  // namespace platform
