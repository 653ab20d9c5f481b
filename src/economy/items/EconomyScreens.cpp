#include "economy/items/EconomyScreens.h"

#include <string>

#include "foundation/core/GameEvent.h"
#include "foundation/core/ScreenLayers.h"
#include "economy/shop/ShopManager.h"

namespace carline {

void EconomyScreens::Install() {
    GameEvent& bus = GameEvent::Instance();
    // Only this listens to the shop's announcements, so listeners there mean
    // it is subscribed already and a second dialog would open on each request.
    if (bus.ListenerCount(GameEvent::Constant::EVENT_0_PARAM, GameEventName::ShopOpened) != 0) return;
    bus.AddEvent(GameEventName::ShopOpened, [] { ScreenLayers::AddTopNode(ShopManager::kDialog); });
    bus.AddEvent(GameEventName::ShopRefused, [](const std::string& why) { ScreenLayers::ShowToast(why); });
}

}  // namespace carline
