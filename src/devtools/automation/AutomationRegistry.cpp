/*
 * Keeps the process-wide lists of automation commands and "state" sections and fills them with the
 * entries of each area. Entries stay in the order they were added, and a repeated name throws. A
 * server calls RegisterAutomationCommands first and copies the command list afterwards.
 */
#include "devtools/automation/AutomationRegistry.h"

#include <stdexcept>
#include <string>

#include "devtools/automation/AutomationAreas.h"

namespace carline {

AutomationRegistry& AutomationRegistry::Get() {
    // Built on first use, so registrars in other files may run in any order.
    static AutomationRegistry registry;
    return registry;
}

// The check comes before the insertion, so a refused section leaves the list as it was. The name
// is a view, not a copy: its text must outlive the registry, as a string literal does.
void AutomationRegistry::AddSection(AutomationStateSection section) {
    for (const AutomationStateSection& existing : mSections)
        if (existing.name == section.name)
            throw std::logic_error("automation state section \"" + std::string(section.name) +
                                   "\" is registered twice");
    mSections.push_back(section);
}

void AutomationRegistry::AddCommand(AutomationCommand command) {
    for (const AutomationCommand& existing : mCommands)
        if (existing.name == command.name)
            throw std::logic_error("automation command \"" + std::string(command.name) +
                                   "\" is registered twice");
    mCommands.push_back(command);
}

void RegisterAutomationCommands() {
    // The work is done in the initializer of a local static, which the language runs once even if
    // two threads arrive together.
    [[maybe_unused]] static const bool registered = [] {
        AutomationRegistry& registry = AutomationRegistry::Get();
        automation::RegisterAnalyticsAutomation(registry);
        automation::RegisterBoostersAutomation(registry);
        automation::RegisterBackAutomation(registry);
        automation::RegisterGarageAutomation(registry);
        automation::RegisterHomeStateAutomation(registry);
        automation::RegisterLifecycleAutomation(registry);
        automation::RegisterPrizesAutomation(registry);
        automation::RegisterShopAutomation(registry);
        automation::RegisterSettingsAutomation(registry);
        automation::RegisterUiStatsAutomation(registry);
        return true;
    }();
}

}  // namespace carline
