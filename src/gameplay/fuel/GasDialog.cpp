/*
 * Runs the dialog that sells fuel, from finding its widgets to carrying out each button's choice.
 * Awake resolves the widgets and connects the clicks, Start writes the price, and Show picks the
 * title from the tank's level each time it opens. Both closing buttons share one path, which lets
 * the cars go if InputManager still holds a release. Buying discards that release, resets the
 * road, and then either pays and fills the tank or leads to the shop.
 */
#include "gameplay/fuel/GasDialog.h"

#include "economy/items/ItemManager.h"
#include "economy/shop/ShopManager.h"
#include "gameplay/car/UCar.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayManager.h"

namespace carline {

namespace {

template <class T>
platform::Ref<T> FindBelow(platform::GameObject& self, const std::string& path, platform::Log& log) {
    platform::GameObject* object = self.Find(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    // A wrong layout path is logged and gives an empty reference; the callers test for that, so
    // the other widgets keep working.
    if (!component) log.Errorf("fuel: GasDialog {}: nothing usable at \"{}\"", self.Path(), path);
    return platform::Ref<T>(component);
}

}  // namespace

void GasDialog::Awake() {
    platform::GameObject& self = GetGameObject();
    platform::Log& log = GetEngine().GetLog();
    mBtnClose = FindBelow<platform::Button>(self, btnClose, log);
    mBtnBuy = FindBelow<platform::Button>(self, btnBuy, log);
    mBtnContinue = FindBelow<platform::Button>(self, btnContinue, log);
    mTextCoin = FindBelow<platform::Text>(self, textCoin, log);
    // The handlers look the dialog up again: a click can arrive after it is gone.
    platform::Ref<GasDialog> me(this);
    auto bind = [me](void (GasDialog::*handler)()) {
        return [me, handler] {
            if (GasDialog* d = me.Get()) (d->*handler)();
        };
    };
    if (auto* b = mBtnClose.Get()) b->onClick.Connect(bind(&GasDialog::OnClickBtnClose));
    if (auto* b = mBtnContinue.Get()) b->onClick.Connect(bind(&GasDialog::OnClickBtnContinue));
    if (auto* b = mBtnBuy.Get()) b->onClick.Connect(bind(&GasDialog::OnClickBtnBuy));
}

void GasDialog::Start() {
    if (auto* t = mTextCoin.Get()) t->SetText(std::to_string(GameGlobal::GameGasPrice));
}

void GasDialog::Show() {
    // Opened from the fuel gauge with fuel left it offers more, not a rescue.
    if (platform::GameObject* title = GetGameObject().Find(textTitle))
        if (auto* text = title->GetComponent<platform::Text>())
            text->SetText(GasManager::Instance().mCurrentLength > 0.f ? kTitleMoreFuel : kTitleOutOfFuel);
    GetGameObject().SetActive(true);
}

void GasDialog::Hide() {
    GetGameObject().SetActive(false);
}

bool GasDialog::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

void GasDialog::OnClickBtnClose() {
    CloseAndMoveCars();
}

void GasDialog::OnClickBtnContinue() {
    CloseAndMoveCars();
}

void GasDialog::CloseAndMoveCars() {
    // Taking the release also uses it up, so the cars are started once per held drawing.
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    // Opened from the fuel gauge, no drawing waits: the player goes on drawing.
    if (InputManager::Instance().TakeHeldRelease())
        for (UCar* car : LevelManager::Instance().Cars())
            car->Move();
    Hide();
}

void GasDialog::OnClickBtnBuy() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    // The held drawing goes with the reset; the full tank starts anew.
    InputManager::Instance().TakeHeldRelease();
    // Comes before the price check, so a player without enough coins also reaches the shop with
    // cars and lines reset.
    LevelManager::Instance().ResetCarsAndLines();

    ItemManager& items = ItemManager::Instance();
    // Having exactly the price is enough to buy.
    if (items.GetNum(ItemID::Gold) < GameGlobal::GameGasPrice) {
        Hide();
        ShopManager::Instance().ShowShopDialog();
        return;
    }
    items.Cost(ItemID::Gold, GameGlobal::GameGasPrice, Placement::BuyGas);
    // The count is read again after the payment, so the HUD shows what is left.
    if (auto* hud = LevelHud::Current()) hud->SetCoin(items.GetNum(ItemID::Gold));
    GasManager& gas = GasManager::Instance();
    gas.BuyGas(GameGlobal::GameGasBuy);
    Hide();
    // From here until the next level entry, ConsumeGas no longer sends FuelRanOut, so an empty
    // tank does not offer the purchase again.
    gas.mIsBuyGas = true;
}

}  // namespace carline
