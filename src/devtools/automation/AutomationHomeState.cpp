// The meta game in the "state" reply: the home screen's texts, the two
// progress chests, the features open at the player's level and the rewards
// dialog on top, if any.

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationRegistry.h"
#include "economy/chests/LevelChestCpt.h"
#include "economy/chests/LevelChestHelper.h"
#include "economy/chests/RewardsDialog.h"
#include "economy/chests/StarChestCpt.h"
#include "economy/chests/StarChestHelper.h"
#include "economy/home/HomePage.h"
#include "economy/items/FunctionHelper.h"
#include "economy/items/PlayerHelper.h"
#include "flow/GameRoot.h"
#include "platform/core/GameObject.h"

namespace carline::automation {

using platform::Json;

namespace {

// Depth-first search that tests a node before its children, so the first match in child order
// wins. An inactive node ends the search of its whole branch, which means a hidden widget or
// dialog counts as not open. A null root is accepted and gives null.
template <class T>
T* FindOpen(platform::GameObject* root) {
    if (!root || !root->ActiveInHierarchy()) return nullptr;
    if (T* found = root->GetComponent<T>()) return found;
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (T* found = FindOpen<T>(root->Child(i))) return found;
    return nullptr;
}

// The widget's texts where the home screen shows one, else null.
template <class Widget>
Json WidgetState() {
    // Null covers three cases: no home page, a page that is not active, and a page without an
    // active widget of this type. The chest sections can therefore hold chest data while "widget"
    // is null.
    HomePage* home = HomePage::Live();
    const Widget* widget = home ? FindOpen<Widget>(&home->GetGameObject()) : nullptr;
    if (!widget) return nullptr;
    return {{"text", widget->ProgressText()}, {"fill", widget->Fill()}, {"finish", widget->Claimable()}};
}

// The texts are read from the live page, while "buttons" is a fixed list of names and paths that
// says nothing about whether a button is visible right now.
Json HomeState(AutomationServer&) {
    HomePage* home = HomePage::Live();
    if (!home) return nullptr;
    return {{"level_text", home->LevelText()},
            {"stars_text", home->StarText()},
            {"coins_text", home->CoinText()},
            {"garage_mark", home->GarageMarkShown()},
            {"buttons", Json::array({"BtnSetting", "BtnStart", "BtnGarage", "LevelChestCpt/BtnClick",
                                     "StarChestCpt/BtnClick"})}};
}

// The highest passed level is read once and used both for "passed" and for the chest status, so
// the two values in a reply always belong together.
Json LevelChestState(AutomationServer&) {
    const LevelChestHelper* chest = LevelChestHelper::Live();
    if (!chest) return nullptr;
    const int passed = PlayerHelper::GetMaxPassLevel();
    return {{"id", chest->GetCurrentConfig().ID},
            {"level", chest->GetCurrentConfig().Level},
            {"passed", passed},
            {"claimable", chest->GetChestStatus(passed)},
            {"widget", WidgetState<LevelChestCpt>()}};
}

Json StarChestState(AutomationServer&) {
    const StarChestHelper* chest = StarChestHelper::Live();
    if (!chest) return nullptr;
    const TStarChest* row = chest->CurrentConfig();
    // The current config row may be missing; the id is then reported as 0 while the other fields
    // are still filled in.
    return {{"id", row ? row->ID : 0},
            {"stars", chest->GetStarCount()},
            {"needed", chest->GetMaxStarCount()},
            {"claimable", chest->GetChestStatus()},
            {"widget", WidgetState<StarChestCpt>()}};
}

// Null means there is no live FunctionHelper; an empty array means there is one but no function is
// unlocked.
Json UnlockedState(AutomationServer&) {
    const FunctionHelper* functions = FunctionHelper::Live();
    if (!functions) return nullptr;
    Json open = Json::array();
    for (FunctionName name : functions->UnlockedFunctions())
        open.push_back(FunctionNameText(name));
    return open;
}

// The search starts at the top node and not at the home page, so the dialog is reported even when
// no home page is live. "rewards" holds the ids and amounts from the dialog's list, "counts" the
// texts it gives for them.
Json RewardsDialogState(AutomationServer&) {
    const RewardsDialog* dialog = FindOpen<RewardsDialog>(GameRoot::staticTopNode.Get());
    if (!dialog) return nullptr;
    Json rewards = Json::array();
    for (const ItemInfo& reward : dialog->rewardList)
        rewards.push_back({{"id", reward.ID}, {"count", reward.Count}});
    return {{"placement", dialog->placement},        {"chest", dialog->IsChest()},
            {"chest_opened", dialog->ChestOpened()}, {"rewards", std::move(rewards)},
            {"counts", dialog->CountTexts()},        {"granted", dialog->GrantCount()},
            {"just_show", dialog->justShow},         {"doubling_offered", dialog->DoublingOffered()},
            {"doubled", dialog->haveGetReward},      {"buttons", dialog->ActiveButtons()}};
}

}  // namespace

// The strings are the names clients see, so renaming one breaks the scripts that read it. The
// handlers ignore their server argument and take it only to fit the section signature.
void RegisterHomeStateAutomation(AutomationRegistry& registry) {
    registry.AddSection({"home", HomeState});
    registry.AddSection({"level_chest", LevelChestState});
    registry.AddSection({"star_chest", StarChestState});
    registry.AddSection({"unlocked", UnlockedState});
    registry.AddSection({"rewards_dialog", RewardsDialogState});
}

}  // namespace carline::automation
