/*
 * Connects UiSystem to RenderSystem through two callbacks, one that draws and one that adds to the
 * frame's signature.
 */
#include "platform/ui/UiOverlay.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace platform {

bool AttachUiOverlay(Engine& engine, UiSystem& ui) {
    if (ui.OverlayAttached()) return true;  // once only: twice would draw the UI twice
    if (engine.Headless()) return false;
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render) return false;
    // Both callbacks hold `ui` by reference, so it must outlive their registration.
    render->AddOverlay(
        UiSystem::kOverlayOrder, [&ui](Engine&, int w, int h) { ui.Draw(w, h); },
        [&ui](Engine&, int, int, FrameSignature& sign) { ui.Sign(sign); });
    ui.MarkOverlayAttached();
    return true;
}

}  // namespace platform
