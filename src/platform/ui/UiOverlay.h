#pragma once

namespace platform {

class Engine;
class UiSystem;

// Hooks the interface's drawing into the render system as its last overlay.
// Returns false while the engine has no render system (headless runs, or
// before the window is up), so the caller may try again.
bool AttachUiOverlay(Engine& engine, UiSystem& ui);

}  // namespace platform
