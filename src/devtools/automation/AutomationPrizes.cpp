/*
 * Lets a script prepare the prize screens and read what they show. Three describing functions fill
 * "state" members for the chest dialog, the wheel dialog and the rewarded videos; they look the
 * live objects up afresh on each call and run no frame. Two commands change the game: one opens a
 * dialog, the other sets item counts. A typical script sets the counts, opens the dialog and then
 * reads the state. RegisterPrizesAutomation hands all five to the registry, from which a server
 * copies the commands when it is built.
 */
#include <algorithm>

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "economy/chests/KeyChestDialog.h"
#include "economy/chests/KeyChestItem.h"
#include "economy/garage/TurntableCtrl.h"
#include "economy/items/ItemManager.h"
#include "economy/wheel/TurntableDialog.h"
#include "economy/wheel/TurntableRewardUI.h"
#include "flow/GameRoot.h"
#include "flow/GlobalManager.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/DeviceSdk.h"

namespace carline::automation {

using platform::Json;

namespace {

// Dialogs the automation may open by name; nothing else reaches AddTopNode.
constexpr const char* kOpenable[] = {"KeyChestDialog", "TurntableDialog"};

// Returns null both when there is no top node and when nothing under it carries T, so callers need
// a single check for "not open".
template <class T>
T* OpenDialog() {
    platform::GameObject* top = GameRoot::staticTopNode.Get();
    return top ? top->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

Json KeyChestState(AutomationServer&) {
    const KeyChestDialog* dialog = OpenDialog<KeyChestDialog>();
    // A dialog that is leaving can still be found under the top node, so it is reported as closed
    // from the moment Left() is true.
    if (!dialog || dialog->Left()) return nullptr;
    Json chests = Json::array();
    for (const auto& ref : dialog->Chests()) {
        const KeyChestItem* item = ref.Get();
        // An empty reference is skipped, so the array can be shorter than Chests() and a position
        // in it is not an index into Chests(); tell the chests apart by "name".
        if (!item) continue;
        chests.push_back({{"name", item->GetGameObject().Name()},
                          {"opened", item->IsOpened()},
                          {"icon", item->IconSprite()},
                          {"number", item->NumberText()}});
    }
    Json slots = Json::array();
    for (bool lit : dialog->KeySlots())
        slots.push_back(lit);
    // The first prize mixes two sources: "type" comes from its Config, "id" and "count" from its
    // Info, and the icon from the dialog itself.
    const auto& fp = dialog->mRewardKeyChest;
    return {{"keys", dialog->mKeyNumber},
            {"key_slots", std::move(slots)},
            {"chests", std::move(chests)},
            {"first_prize",
             {{"type", fp.Config.Type},
              {"id", fp.Info.ID},
              {"count", fp.Info.Count},
              {"icon", dialog->FirstPrizeIcon()},
              {"won", dialog->mISFirstPrise}}},
            {"watched_video", dialog->mWatchAds},
            {"used_keys", dialog->mUseKeyCount},
            {"coins_won", dialog->mGetCoinCount},
            {"buttons", dialog->VisibleButtons()}};
}

Json TurntableState(AutomationServer&) {
    const TurntableDialog* dialog = OpenDialog<TurntableDialog>();
    if (!dialog) return nullptr;
    const TurntableCtrl* wheel = dialog->Ctrl();
    Json slots = Json::array();
    // The dialog can be open without a wheel. Then "slots" stays empty, "prize" is null,
    // "spinning" is false, "angle" is 0 and "slot_under_pointer" is -1.
    if (wheel)
        for (const auto& ref : wheel->allRewardUI)
            if (const TurntableRewardUI* slot = ref.Get()) {
                // The label's text is reported only while its object is active; a missing or
                // switched-off label gives "", so text left in a hidden label does not show up in
                // the reply.
                const platform::Text* count = slot->textCount.Get();
                slots.push_back(
                    {{"slot", slot->orderIndex},
                     {"id", slot->rewardData.ID},
                     {"type", slot->rewardData.Type},
                     {"rewards", slot->rewardData.Rewards},
                     {"text", count && count->GetGameObject().ActiveSelf() ? count->GetText() : ""}});
            }
    // Stays null until the wheel holds a reward, which lets a script tell "no prize yet" from a
    // prize.
    Json prize = nullptr;
    if (wheel && wheel->rewardData)
        prize = {{"id", wheel->rewardData->Config.ID}, {"rewards", wheel->rewardData->Config.Rewards}};
    return {{"slots", std::move(slots)},
            {"keys", ItemManager::Instance().GetNum(ItemID::Key)},
            {"lit_keys", dialog->LitKeys()},
            {"spinning", wheel && wheel->IsSpinning()},
            {"angle", wheel ? wheel->Angle() : 0.f},
            {"slot_under_pointer", wheel ? wheel->SlotUnderPointer() : -1},
            {"prize", std::move(prize)},
            {"video_key_left", dialog->enableClickWatchVideo},
            {"buttons", dialog->VisibleButtons()}};
}

Json AdsState(AutomationServer&) {
    Json state = {{"ready", AdManager::Instance().bRewardedVideoOk()},
                  {"pending_close", bool(DeviceSdk::Current().Ads().pendingClose)}};
    // TryInstance may give null, so both members get plain defaults in that case and the section
    // keeps the same shape.
    if (const GlobalManager* global = GlobalManager::TryInstance()) {
        state["requests"] = global->mRewardVideoRequests;
        state["last_placement"] = global->mLastPlacement;
    } else {
        state["requests"] = 0;
        state["last_placement"] = "";
    }
    return state;
}

// Opens a dialog of the prize screens on the top layer, as a hook of the
// game would, and runs one frame so it has set itself up.
Json Open(AutomationServer& server, const Json& request) {
    const std::string dialog = AutomationServer::String(request, "dialog");
    if (std::find_if(std::begin(kOpenable), std::end(kOpenable),
                     [&](const char* n) { return dialog == n; }) == std::end(kOpenable))
        throw AutomationError("\"dialog\" must be KeyChestDialog or TurntableDialog");
    // The name is checked before this, so a wrong name is reported as such even when the game has
    // not started.
    if (!GameRoot::TryInstance()) throw AutomationError("the game has not started");
    if (!ScreenLayers::AddTopNode(dialog)) throw AutomationError("the dialog " + dialog + " did not open");
    server.Frame();
    // The list of dialogs is read after the frame, so it shows the screens as that frame left
    // them.
    return {{"dialog", dialog}, {"dialogs", OpenScreens()["dialogs"]}};
}

// Sets owned counts by item name ({"Key": 3}) to prepare a scene; runs no frame.
Json Items(AutomationServer&, const Json& request) {
    auto it = request.find("set");
    if (it == request.end() || !it->is_object()) throw AutomationError("\"set\" must be an object of counts");
    ItemManager& items = ItemManager::Instance();
    // Counts are set one by one as the loop goes, so those handled before an error stay set.
    for (const auto& [name, value] : it->items()) {
        // Only JSON integers pass: 3 is taken, while 3.5 and "3" are refused.
        if (!value.is_number_integer()) throw AutomationError("the count of " + name + " is not an integer");
        bool found = false;
        // The name is compared with the names of the ids in OwnedCounts(), so it matches only if
        // its id has an entry there.
        for (const auto& [id, count] : items.OwnedCounts())
            if (ItemIDName(ItemID(id)) == name) {
                items.SetNum(ItemID(id), value.get<int>());
                found = true;
            }
        if (!found) throw AutomationError("no item is named " + name);
    }
    Json owned = Json::object();
    // Reads the counts back from the manager, so the reply also lists items the request did not
    // mention.
    for (const auto& [id, count] : items.OwnedCounts())
        owned[ItemIDName(ItemID(id))] = count;
    return {{"items", std::move(owned)}};
}

void RegisterPrizesAutomation(AutomationRegistry& registry) {
    registry.AddSection({"key_chest", KeyChestState});
    registry.AddSection({"turntable", TurntableState});
    registry.AddSection({"ads", AdsState});
    registry.AddCommand({"open", Open});
    registry.AddCommand({"items", Items});
}

}  // namespace carline::automation
