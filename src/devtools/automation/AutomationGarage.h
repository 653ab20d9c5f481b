#pragma once

#include "devtools/automation/AutomationServer.h"

namespace carline::automation {

// `garage`: opens the garage (action "open"; from the home screen, staging
// the showroom first when the home page has not) and answers its state.
platform::Json Garage(AutomationServer& server, const platform::Json& request);
// `skin`: sets the owned skins, the equipped one and the garage price
// (optional `own` [ids], `equip` id, `price`) and answers what is stored.
platform::Json Skin(AutomationServer& server, const platform::Json& request);
// `set_item`: sets the owned count of an item by `item` (ItemID name) and `count`.
platform::Json SetItem(AutomationServer& server, const platform::Json& request);
// `car_icons`: renders the red car of every skin into `dir`/iconCar<id>.png.
platform::Json CarIcons(AutomationServer& server, const platform::Json& request);

// The "garage" member of `state` (null while it is closed) and "skins".
platform::Json GarageState();
platform::Json SkinsState();

}  // namespace carline::automation
