#include "economy/items/EconomyScreens.h"

#include <algorithm>
#include <string>

#include "economy/chests/RewardsDialog.h"
#include "economy/garage/SkinManager.h"
#include "economy/items/RewardsNotice.h"
#include "economy/shop/ShopManager.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

void ShowRewards(const RewardsNotice& notice) {
    RewardsDialog* dialog = ScreenLayers::AddTopNodeWithComponent<RewardsDialog>(RewardsDialog::kLayout);
    if (!dialog) {
        // The close callback stays with the notice: the rule runs it once it has credited.
        GameContext::Engine().GetLog().Errorf("items: no {} to show the rewards by {}; credited at once",
                                              RewardsDialog::kLayout, notice.placement);
        return;
    }
    dialog->Show(notice.rewards, notice.placement, notice.adType, notice.justShow, notice.TakeClose());
}

}  // namespace

void EconomyScreens::Install() {
    GameEvent& bus = GameEvent::Instance();
    // Ids are never reused, so only this bus can still hold what the last
    // Install added; all of it there means a second dialog would open on
    // each announcement.
    const bool subscribed = !sSubscriptions.empty() &&
                            std::all_of(sSubscriptions.begin(), sSubscriptions.end(),
                                        [&](const Subscription& s) { return bus.HasListener(s.name, s.id); });
    if (subscribed) return;
    for (const Subscription& s : sSubscriptions)
        bus.RemoveEvent(s.name, s.id);
    sSubscriptions = {
        {GameEventName::ShopOpened,
         bus.AddEvent(GameEventName::ShopOpened, [] { ScreenLayers::AddTopNode(ShopManager::kDialog); })},
        {GameEventName::ShopRefused,
         bus.AddEvent(GameEventName::ShopRefused,
                      [](const std::string& why) { ScreenLayers::ShowToast(why); })},
        {GameEventName::RewardsArriving, bus.AddEvent(GameEventName::RewardsArriving, ShowRewards)},
        {GameEventName::GarageOpened,
         bus.AddEvent(GameEventName::GarageOpened,
                      [] {
                          SkinManager::Instance().SetGarageDialog(
                              ScreenLayers::AddTopNode(SkinManager::kGarageDialog));
                      })},
    };
}

}  // namespace carline
