#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/json/Json.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Canvas;
class Component;
class Engine;
class FrameSignature;
class GameObject;
class Graphic;
class UiRenderer;
struct PointerEvent;
struct Screen;

// Lays out, hit-tests and draws every canvas. In BeginFrame (right after
// Input) it hands the frame's pointer events to the interface: the topmost
// graphic that catches the pointer gets the press, buttons and scroll areas
// above it react, and the press is marked consumed in Input so the level
// does not see it. Drawing is the render system's last overlay; without one
// the caller draws with Draw() into whatever GL framebuffer is bound.
// Layout and hit testing need no GL.
class UiSystem : public EngineSystem {
  public:
    static constexpr int kPriority = -900;
    static constexpr int kOverlayOrder = 1000;

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    int Priority() const override { return kPriority; }
    void BeginFrame(Engine& engine) override;
    void AfterUpdate(Engine& engine, float dt, float unscaledDt) override;

    FontLibrary& Fonts() { return mFonts; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Root canvases in drawing order (sortOrder, then registration order).
    std::vector<Canvas*> Canvases() const;

    // The object of the topmost graphic catching the pointer at a screen
    // pixel, or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;

    // An active node below a canvas by name (depth first, in drawing order)
    // or by a slash-separated path; a path matches when it equals the end of
    // the node's full path, so "PauseDialog/BtnClose" is enough.
    GameObject* FindVisible(std::string_view nameOrPath) const;
    // As FindVisible, but only a node a player can see: some of its rect lies
    // on the screen and inside every scroll mask above it. `shown` gets that
    // part in screen pixels. Null when every match is off screen or masked.
    GameObject* FindOnScreen(std::string_view nameOrPath, UiRect& shown) const;
    // The interface tree as JSON: per node its name, active flag, screen rect
    // [x, y, w, h] in pixels (origin top left), text, button state. Inactive
    // subtrees are listed without their children unless includeInactive.
    Json Dump(bool includeInactive = false) const;

    // Draws every canvas into the bound framebuffer of this size; needs a
    // current GLES 3 context.
    void Draw(int width, int height);
    // Feeds what Draw would draw now into the frame's digest; the next Draw
    // of the same frame uses what was gathered here.
    void Sign(FrameSignature& sign);
    // What the last drawn frame cost (fill, quads, calls, switches).
    const UiFrameStats& FrameStats() const { return mStats; }
    // Plans the current frame as Draw would and returns its cost, with no
    // GL: how headless runs see the interface's fill.
    // With `report`, lists every quad: its node, pixels, program and fate.
    struct UiQuadReport {
        std::string node;
        double pixels = 0.0;
        UiProgram program = UiProgram::Plain;
        float alpha = 1.f;
        UiQuadFate fate = UiQuadFate::Drawn;
    };
    UiFrameStats PlanFrame(int width, int height, std::vector<UiQuadReport>* report = nullptr);
    // Batching and the cheap programs on (the default), or off to draw as
    // the interface first did, for comparisons.
    void SetBatching(bool on) { mBatcher.batching = on; }
    bool Batching() const { return mBatcher.batching; }
    // Frees GL objects while their context is still current.
    void ReleaseGpu();

    // Whether the drawing is hooked into the render system. The system hooks
    // itself once a render system exists; AttachUiOverlay may do it earlier.
    bool OverlayAttached() const { return mOverlayHooked; }
    void MarkOverlayAttached() { mOverlayHooked = true; }

    // Pointer travel in pixels before a press becomes a drag.
    float DragThreshold() const;

  private:
    struct Visit {
        const GameObject* object;
        RectTransform::Layout layout;
        float alpha;
        bool raycasts;
        std::optional<UiRect> clip;  // screen pixels
        float scale;
        float screenHeight;
    };
    void Collect(std::vector<UiDrawItem>& out);
    static Visit RootVisit(const Canvas& canvas, const Screen& screen);
    void ForEachNode(const std::function<bool(const Visit&)>& visit) const;
    void Traverse(const GameObject& object, const Visit& parent, bool isRoot,
                  const std::function<bool(const Visit&)>& visit) const;
    bool HitsGraphic(const Visit& v, glm::vec2 screenPoint) const;
    void HandlePointer(const PointerEvent& event);
    template <class F>
    void ForHandler(const Ref<Component>& handler, F&& call);
    Json DumpNode(const GameObject& object, const Visit* visit, bool includeInactive) const;

    Engine& mEngine;
    FontLibrary mFonts;
    // Declared first so that the renderer frees its names while it lives.
    std::shared_ptr<GlContext> mBorrowedContext;
    std::unique_ptr<UiRenderer> mRenderer;
    std::vector<Ref<Canvas>> mCanvases;

    // The gesture in progress.
    bool mPressing = false;
    Ref<Component> mPressHandler;
    Ref<Component> mDragHandler;
    bool mDragging = false;
    PointerEventData mEvent;
    bool mOverlayHooked = false;
    std::vector<UiDrawItem> mItems;
    UiBatcher mBatcher;
    std::vector<UiBatch> mBatches;
    UiFrameStats mStats;
    uint64_t mItemsFrame = 0;
    bool mItemsReady = false;
};

}  // namespace platform
