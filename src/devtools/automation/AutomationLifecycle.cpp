#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationRegistry.h"
#include "devtools/automation/AutomationServer.h"
#include "flow/AppLifecycle.h"
#include "flow/GameRoot.h"
#include "gameplay/level/ScreenshotManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/Window.h"

namespace carline::automation {

namespace {

using platform::AppEvent;
using platform::Json;

// A message of the operating system about the app's life, sent as the
// system's own thread would, then one frame.
Json AppEventCommand(AutomationServer& server, const Json& request) {
    const std::string name = AutomationServer::String(request, "event");
    static const std::pair<const char*, AppEvent> kEvents[] = {
        {"background", AppEvent::WillEnterBackground},
        {"foreground", AppEvent::DidEnterForeground},
        {"terminating", AppEvent::Terminating},
        {"low_memory", AppEvent::LowMemory},
    };
    const AppEvent* event = nullptr;
    for (const auto& [text, value] : kEvents)
        if (name == text) event = &value;
    if (!event) throw AutomationError("event must be background, foreground, terminating or low_memory");
    platform::Engine& engine = server.GetEngine();
    auto* input = engine.GetSystem<platform::Input>();
    if (!input) throw AutomationError("no input system");
    input->InjectAppEvent(*event);
    server.Frame();
    auto* audio = engine.GetService<platform::AudioSystem>();
    GameRoot* root = GameRoot::TryInstance();
    AppLifecycle* lifecycle = root ? root->Lifecycle() : nullptr;
    return {{"background", engine.InBackground()},
            {"paused", GameGlobal::GamePause},
            {"sound_suspended", audio && audio->IsSuspended()},
            {"saves", lifecycle ? lifecycle->SaveCount() : 0},
            {"map_pictures", ScreenshotManager::Instance().CacheSize()}};
}

// Throws the GL context away and makes a new one, as a phone may after a
// pause; runs no frame, so the next frame shows what the new context draws.
Json LoseContext(AutomationServer& server, const Json&) {
    auto* window = server.GetEngine().GetSystem<platform::Window>();
    if (!window || !window->IsOpen()) throw AutomationError("no GL context (headless)");
    const int live = window->Context()->LiveObjects();
    if (!window->ReplaceContext()) throw AutomationError(window->Error());
    return {{"lost_objects", live}, {"losses", window->ContextLosses()}};
}

}  // namespace

void RegisterLifecycleAutomation(AutomationRegistry& registry) {
    registry.AddCommand({"app_event", AppEventCommand});
    registry.AddCommand({"lose_context", LoseContext});
}

}  // namespace carline::automation
