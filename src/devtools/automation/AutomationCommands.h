#pragma once

#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "devtools/automation/AutomationServer.h"

namespace platform {
class Camera;
}

namespace carline {

class UCar;

// The command table of the automation protocol. A new command is one
// handler and one line in BuiltinAutomationCommands().
std::span<const AutomationCommand> BuiltinAutomationCommands();

namespace automation {

platform::Json Start(AutomationServer& server, const platform::Json& request);
platform::Json Level(AutomationServer& server, const platform::Json& request);
platform::Json Step(AutomationServer& server, const platform::Json& request);
platform::Json Wait(AutomationServer& server, const platform::Json& request);
platform::Json Pointer(AutomationServer& server, const platform::Json& request);
platform::Json WorldToScreen(AutomationServer& server, const platform::Json& request);
platform::Json Draw(AutomationServer& server, const platform::Json& request);
platform::Json Click(AutomationServer& server, const platform::Json& request);
platform::Json State(AutomationServer& server, const platform::Json& request);
platform::Json Reset(AutomationServer& server, const platform::Json& request);
platform::Json Ui(AutomationServer& server, const platform::Json& request);
platform::Json Prefs(AutomationServer& server, const platform::Json& request);
platform::Json Screenshot(AutomationServer& server, const platform::Json& request);
platform::Json MapPicture(AutomationServer& server, const platform::Json& request);
platform::Json Clock(AutomationServer& server, const platform::Json& request);
platform::Json Video(AutomationServer& server, const platform::Json& request);
platform::Json Quit(AutomationServer& server, const platform::Json& request);

// The level's main camera; raises AutomationError outside a level.
platform::Camera& LevelCamera(AutomationServer& server);
// A car of the running level by colour name ("red", "ect_red"); `index`
// picks among cars of the same colour. Raises AutomationError.
UCar& FindCar(std::string_view color, int index);
glm::vec2 ToScreen(const platform::Camera& camera, const glm::vec3& world);
// The open screens ("screens", bottom layer) and dialogs ("dialogs", top
// layer), bottom to top.
platform::Json OpenScreens();
// The whole state reply, also used by tests.
platform::Json DescribeState(AutomationServer& server);
// The development SDK's state (null with another SDK).
platform::Json DescribeSdk(AutomationServer& server);

}  // namespace automation
}  // namespace carline
