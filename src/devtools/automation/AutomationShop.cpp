/*
 * Lets an automation script open the game's shop and read what it shows as JSON. OpenShop finds
 * the dialog in the active scene, RowState turns one row into an object, and ShopState puts the
 * rows beside the dialog's own figures. The same ShopState serves both the registered state
 * section and the reply of the command, so the two have one shape. Nothing is kept between calls:
 * the scene is searched afresh each time.
 */
#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationRegistry.h"
#include "economy/shop/ShopDialog.h"
#include "economy/shop/ShopItemCpt.h"
#include "economy/shop/ShopItemIcon.h"
#include "economy/shop/ShopItemPack.h"
#include "economy/shop/ShopItemWatchVideo.h"
#include "economy/shop/ShopManager.h"
#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace carline::automation {
namespace {

using platform::Json;

ShopDialog* OpenShop() {
    ShopDialog* found = nullptr;
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return nullptr;
    // The search goes on after a match, so the last dialog of the last active root that has one
    // wins. With none found the result stays null.
    for (const auto& root : engine->ActiveScene().Roots())
        if (root->ActiveInHierarchy())
            if (auto dialogs = root->GetComponentsInChildren<ShopDialog>(); !dialogs.empty())
                found = dialogs.back();
    return found;
}

Json RowState(const ShopItemCpt& row) {
    const TShop& good = row.Config();
    const platform::GameObject* button = row.PurchaseButton();
    Json state{{"id", good.ID},
               {"name", good.Name},
               {"kind", row.Kind()},
               {"method", good.IsMethod(TShopMethod::AD) ? "video" : "coins"},
               {"price", row.PriceText()},
               {"count", row.CountText()},
               {"button", button && button->ActiveInHierarchy() ? button->Name() : ""},
               {"button_look", row.ButtonLive() ? "live" : "disabled"}};
    // Only rows of this class get a "video" member, and only packs get "title" and "items", so a
    // reader must test for them.
    if (const auto* video = dynamic_cast<const ShopItemWatchVideo*>(&row)) {
        state["video"] = {{"state", video->State()},
                          {"watched", ShopItemWatchVideo::WatchedCount()},
                          {"limit", ShopItemWatchVideo::Limit()},
                          {"timer", video->TimerText()}};
    }
    if (const auto* pack = dynamic_cast<const ShopItemPack*>(&row)) {
        state["title"] = pack->TitleText();
        Json items = Json::array();
        for (const ShopItemIcon* icon : pack->ShownItems())
            items.push_back({{"item", icon->ItemId()}, {"count", icon->CountText()}});
        state["items"] = std::move(items);
    }
    return state;
}

// The open shop: its coin counter and its rows in list order (null when closed).
Json ShopState(AutomationServer&) {
    const ShopDialog* shop = OpenShop();
    if (!shop) return nullptr;
    Json rows = Json::array();
    for (const auto& ref : shop->Rows())
        if (const ShopItemCpt* row = ref.Get()) rows.push_back(RowState(*row));
    return {{"coins", shop->CoinText()},
            {"ready", shop->ListBuilt()},
            {"closing", shop->Closing()},
            {"background", shop->BackgroundAlpha()},
            {"purchases", ShopManager::Instance().mPurchases},
            {"rows", std::move(rows)}};
}

// `shop`: with `action` "open", opens the shop as its buttons do; answers its state.
Json Shop(AutomationServer& server, const Json& request) {
    // A missing or empty action only reads the state; a word other than "open" is refused.
    const std::string action = request.contains("action") ? AutomationServer::String(request, "action") : "";
    if (action == "open") {
        ShopManager::Instance().ShowShopDialog();
        // A frame runs between the request and the reading of the state, so the reply shows the
        // shop as it is after that frame.
        server.Frames(1);
    } else if (!action.empty()) {
        throw AutomationError("unknown shop action \"" + action + "\"");
    }
    return {{"shop", ShopState(server)}};
}

}  // namespace

void RegisterShopAutomation(AutomationRegistry& registry) {
    registry.AddSection({"shop", ShopState});
    registry.AddCommand({"shop", Shop});
}

}  // namespace carline::automation
