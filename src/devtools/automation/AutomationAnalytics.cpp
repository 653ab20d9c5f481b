// The automation's view of the analytics: the player's answer, whether the
// question is on screen, how many calls wait for the answer, the install
// record and the level reported as entered; and the "analytics" command, which answers for the player
// ("allow", "deny"), opens the question ("ask") or presses one of its
// buttons as a player does ("press" with "button": "allow" or "deny").

#include <string>

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "flow/GameRoot.h"
#include "level_ui/AnalyticsConsentDialog.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsConsent.h"
#include "services/ZoLogEvent.h"
#include "services/ZoTrack.h"

namespace carline::automation {

using platform::Json;

namespace {

platform::GameObject* OpenQuestion() {
    platform::GameObject* top = GameRoot::staticTopNode.Get();
    if (!top) return nullptr;
    for (const auto& child : top->Children())
        if (child->ActiveSelf() && !child->IsDestroyed() && child->GetComponent<AnalyticsConsentDialog>())
            return child.get();
    return nullptr;
}

Json DescribeAnalytics(AutomationServer&) {
    const char* consent = !AnalyticsConsent::IsAnswered() ? "unanswered"
                          : AnalyticsConsent::IsAllowed() ? "allowed"
                                                          : "denied";
    const ZoLogEvent& log = ZoLogEvent::Instance();
    return {{"consent", consent},
            {"asking", OpenQuestion() != nullptr},
            {"held", ZoTrack::HeldCount()},
            {"enter_level", log.EnterLevel()},
            {"record", Json::parse(platform::ToJsonText(log.Data()))}};
}

// Presses the open question's answer as a player does; false when none is open.
bool PressAnswer(const std::string& which) {
    platform::GameObject* dialog = OpenQuestion();
    if (!dialog) return false;
    const char* name = which == "allow"  ? AnalyticsConsentDialog::kBtnAllow
                       : which == "deny" ? AnalyticsConsentDialog::kBtnDeny
                                         : nullptr;
    if (!name) throw AutomationError("\"button\" must be allow or deny");
    platform::GameObject* node = dialog->FindDeep(name);
    platform::Button* button = node ? node->GetComponent<platform::Button>() : nullptr;
    if (!button) throw AutomationError(std::string("the question has no button ") + name);
    button->Click();
    return true;
}

Json Analytics(AutomationServer& server, const Json& request) {
    const std::string action = request.value("action", "");
    if (action == "allow" || action == "deny") {
        // An open question is answered through its button, so it closes too.
        if (!PressAnswer(action)) AnalyticsConsent::Set(action == "allow");
    } else if (action == "ask") {
        AnalyticsConsentDialog::AskIfUnanswered();
    } else if (action == "press") {
        if (!PressAnswer(request.value("button", "")))
            throw AutomationError("the analytics question is not open");
    } else {
        throw AutomationError("\"action\" must be allow, deny, ask or press");
    }
    server.Frames(1);
    return {{"analytics", DescribeAnalytics(server)}};
}

}  // namespace

void RegisterAnalyticsAutomation(AutomationRegistry& registry) {
    registry.AddSection({"analytics", DescribeAnalytics});
    registry.AddCommand({"analytics", Analytics});
}

}  // namespace carline::automation
