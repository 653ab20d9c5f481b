#pragma once

namespace carline {
class AutomationRegistry;
}

namespace carline::automation {

// Each area's commands and "state" members, added by
// RegisterAutomationCommands in the order the state reply lists them.
void RegisterAnalyticsAutomation(AutomationRegistry& registry);
void RegisterBoostersAutomation(AutomationRegistry& registry);
void RegisterBackAutomation(AutomationRegistry& registry);
void RegisterGarageAutomation(AutomationRegistry& registry);
void RegisterHomeStateAutomation(AutomationRegistry& registry);
void RegisterLifecycleAutomation(AutomationRegistry& registry);
void RegisterPrizesAutomation(AutomationRegistry& registry);
void RegisterShopAutomation(AutomationRegistry& registry);
void RegisterSettingsAutomation(AutomationRegistry& registry);
void RegisterUiStatsAutomation(AutomationRegistry& registry);

}  // namespace carline::automation
