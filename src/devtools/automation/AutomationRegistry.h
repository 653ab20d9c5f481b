#pragma once

#include <string_view>
#include <vector>

#include "devtools/automation/AutomationServer.h"
#include "platform/json/Json.h"

namespace carline {

// One named member of the "state" reply and the function that fills it.
struct AutomationStateSection {
    std::string_view name;
    platform::Json (*describe)(AutomationServer& server);
};

// Commands and "state" members that live outside the built-in table. Each
// area adds its own from its file (RegisterAutomationCommands calls them);
// a file-scope AutomationStateRegistrar / AutomationCommandRegistrar adds
// one before main(), as a test's probe does.
class AutomationRegistry {
  public:
    static AutomationRegistry& Get();

    // A second section or command of the same name is a programming error
    // and throws std::logic_error, so two areas never fight over a member.
    void AddSection(AutomationStateSection section);
    void AddCommand(AutomationCommand command);

    const std::vector<AutomationStateSection>& Sections() const { return mSections; }
    const std::vector<AutomationCommand>& Commands() const { return mCommands; }

  private:
    AutomationRegistry() = default;

    std::vector<AutomationStateSection> mSections;
    std::vector<AutomationCommand> mCommands;
};

// Adds every area's commands and "state" members. The server calls it; only
// the first call adds, so every server sees the same table.
void RegisterAutomationCommands();

// Registers a "state" member at start-up: a file-scope
// `const AutomationStateRegistrar kFuel{"fuel", DescribeFuel};`.
struct AutomationStateRegistrar {
    AutomationStateRegistrar(std::string_view name, platform::Json (*describe)(AutomationServer&)) {
        AutomationRegistry::Get().AddSection({name, describe});
    }
};

// Registers a command at start-up, next to its handler.
struct AutomationCommandRegistrar {
    AutomationCommandRegistrar(std::string_view name,
                               platform::Json (*handler)(AutomationServer&, const platform::Json&)) {
        AutomationRegistry::Get().AddCommand({name, handler});
    }
};

}  // namespace carline
