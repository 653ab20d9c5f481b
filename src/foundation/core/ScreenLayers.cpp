/*
 * Holds the installed opener and toast functions and routes requests for screens, dialogs and
 * toasts through them. Both Add methods share Open and differ only in the layer flag.
 */
#include "foundation/core/ScreenLayers.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

ScreenLayers::AddNodeFn& Opener() {
    static ScreenLayers::AddNodeFn opener = nullptr;
    return opener;
}

ScreenLayers::ShowToastFn& Toaster() {
    static ScreenLayers::ShowToastFn toaster = nullptr;
    return toaster;
}

platform::GameObject* Open(const std::string& name, bool topLayer) {
    if (ScreenLayers::AddNodeFn open = Opener()) return open(name, topLayer);
    // Engine() aborts when no game is running, so the null return below is reached only with an
    // engine present.
    GameContext::Engine().GetLog().Errorf("screens: no game root to open {}", name);
    return nullptr;
}

}  // namespace

void ScreenLayers::Install(AddNodeFn addNode) {
    Opener() = addNode;
}

void ScreenLayers::InstallToast(ShowToastFn showToast) {
    Toaster() = showToast;
}

platform::GameObject* ScreenLayers::AddBottomNode(const std::string& name) {
    return Open(name, false);
}

platform::GameObject* ScreenLayers::AddTopNode(const std::string& name) {
    return Open(name, true);
}

bool ScreenLayers::ShowToast(const std::string& content, const std::vector<std::string>& params) {
    if (ShowToastFn show = Toaster()) return show(content, params);
    // Unlike Open, this tolerates a missing engine. The logged text is the raw content, with
    // placeholders such as {0} left unfilled.
    if (platform::Engine* engine = GameContext::TryEngine()) engine->GetLog().Infof("toast: {}", content);
    return false;
}

}  // namespace carline
