/*
 * Collects state sections and commands from registrars during static initialisation, for
 * AutomationServer to read later.
 */
#include "devtools/automation/AutomationRegistry.h"

#include <stdexcept>
#include <string>

namespace carline {

AutomationRegistry& AutomationRegistry::Get() {
    // Built on first use, so registrars in other files may run in any order.
    static AutomationRegistry registry;
    return registry;
}

void AutomationRegistry::AddSection(AutomationStateSection section) {
    // The check precedes the push, so a refused name leaves the list unchanged. Thrown from a
    // file-scope registrar, the exception has no handler and ends the program before main().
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

}  // namespace carline
