#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationRegistry.h"
#include "flow/GameRoot.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace carline::automation {

namespace {

using platform::Json;

Json ToJson(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names)
        list.push_back(name);
    return list;
}

// The back key (Escape, the device's back button) as the input system raises
// it, then one frame; the reply shows what is open afterwards.
Json Back(AutomationServer& server, const Json&) {
    auto* input = server.GetEngine().GetSystem<platform::Input>();
    if (!input) throw AutomationError("no input system");
    input->onBack.Emit();
    server.Frame();
    return {{"screens", ToJson(GameRoot::OpenNodes(false))},
            {"dialogs", ToJson(GameRoot::OpenNodes(true))},
            {"quit", server.GetEngine().QuitRequested()}};
}

}  // namespace

void RegisterBackAutomation(AutomationRegistry& registry) {
    registry.AddCommand({"back", Back});
}

}  // namespace carline::automation
