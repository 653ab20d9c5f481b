/*
 * Shows the player's energy, with its count, countdown and button for more, and explains the state
 * on a tap. It keeps no energy state of its own: Refresh polls EnergyHelper every frame and also
 * on the RefreshEnergy event. Unlimited energy takes precedence over full throughout, both in the
 * display and in the choice of toast. Update also delivers the one-time notice that levels now
 * cost energy.
 */
#include "economy/energy/EnergyCpt.h"

#include "economy/energy/EnergyFormat.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/items/FunctionHelper.h"
#include "economy/items/FunctionName.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace carline {

std::string EnergyCpt::FormatSeconds(long long seconds) {
    // Durations above the limit are shown as the full text instead of a countdown; a duration
    // equal to the limit is still formatted.
    if (seconds > kLongestCountdown) return kFull;
    return EnergyFormat::FormatSeconds(seconds);
}

void EnergyCpt::OnAwake() {
    platform::GameObject& self = GetGameObject();
    auto find = [&](const std::string& path) { return self.Find(path); };
    if (auto* o = find(textCount)) mTextCount = o->GetComponent<platform::Text>();
    if (auto* o = find(textTime)) mTextTime = o->GetComponent<platform::Text>();
    if (auto* o = find(buttonMore)) {
        mObjButtonMore = o;
        mButtonMore = o->GetComponent<platform::Button>();
    }
    if (auto* o = find(buttonInfo)) mButtonInfo = o->GetComponent<platform::Button>();
    mObjNumber = find(objNumber);
    mObjUnLimit = find(objUnLimit);
    AddEventListener(GameEventName::RefreshEnergy, [this] { Refresh(); });
    platform::Ref<EnergyCpt> me(this);
    AddClickListener(mButtonMore.Get(), [me] {
        if (EnergyCpt* cpt = me.Get()) cpt->OnClickMore();
    });
    AddClickListener(mButtonInfo.Get(), [me] {
        if (EnergyCpt* cpt = me.Get()) cpt->OnClickInfo();
    });
    Refresh();
}

void EnergyCpt::Update(float) {
    // The countdown moves without any event, so it has to be redrawn each frame.
    Refresh();
    TellCostsBegin();
}

void EnergyCpt::TellCostsBegin() {
    if (!FunctionHelper::Live() || !FunctionHelper::IsFunctionUnLock(FunctionName::ConsumeEnergy)) return;
    auto& prefs = GameServices::Prefs();
    // Only a player who played levels for free has a change to be told of.
    if (!prefs.HasKey(PrefKeys::kEnergyCostsTold) || prefs.GetInt(PrefKeys::kEnergyCostsTold, 1) != 0) return;
    // Another toast may hold the screen: told only once one shows.
    if (ScreenLayers::ShowToast(kCostsBeginTip)) prefs.SetInt(PrefKeys::kEnergyCostsTold, 1);
}

void EnergyCpt::Refresh() {
    EnergyHelper* helper = EnergyHelper::Live();
    if (!helper) return;
    const bool unlimited = helper->IsUnLimit();
    const bool full = helper->IsFull();
    if (auto* t = mTextCount.Get()) t->SetText(std::to_string(helper->CurrentCount()));
    if (auto* o = mObjUnLimit.Get()) o->SetActive(unlimited);
    if (auto* o = mObjNumber.Get()) o->SetActive(!unlimited);
    // The order of the cases matters: unlimited energy shows its remaining time or the endless
    // text, even if the count is also full. Only a limited, incomplete count shows the time to
    // recover.
    if (auto* t = mTextTime.Get()) {
        if (unlimited)  // no countdown while energy costs are still locked: it never runs out
            t->SetText(helper->UnLimitDuration() > 0 ? FormatSeconds(helper->UnLimitDuration())
                                                     : std::string(kEndless));
        else if (!full)
            t->SetText(FormatSeconds(helper->RecoverTime()));
        else
            t->SetText(kFull);
    }
    if (auto* o = mObjButtonMore.Get()) o->SetActive(!unlimited && !full);
}

void EnergyCpt::OnClickInfo() {
    EnergyHelper* helper = EnergyHelper::Live();
    if (!helper) return;
    // The dialog opens only when more energy would be of use; the remaining cases each explain why
    // it isn't needed.
    if (!helper->IsUnLimit() && !helper->IsFull()) {
        ScreenLayers::AddTopNode("EnergyDialog");
        return;
    }
    // Unlimited with no time left means that energy costs are still locked, so the toast names the
    // unlock level. This must be tested before the timed case, which would otherwise announce a
    // duration of zero.
    if (helper->IsUnLimit() && helper->UnLimitDuration() <= 0) {
        const FunctionHelper* unlocks = FunctionHelper::Live();
        const int level = unlocks ? unlocks->GetUnLockValue(FunctionName::ConsumeEnergy) : 0;
        ScreenLayers::ShowToast(kLockedTip, {std::to_string(level)});
    } else if (helper->IsUnLimit()) {
        ScreenLayers::ShowToast(kUnlimitedTip, {EnergyFormat::FormatSeconds(helper->UnLimitDuration())});
    } else {
        ScreenLayers::ShowToast(
            kFullTip, {std::to_string(helper->CurrentCount()), std::to_string(helper->recoverMaxCount)});
    }
}

void EnergyCpt::OnClickMore() {
    EnergyHelper* helper = EnergyHelper::Live();
    // Refresh hides this button in the same states, but the state may have changed since the last
    // draw, so it is checked again.
    if (!helper || helper->IsFull() || helper->IsUnLimit()) return;
    ScreenLayers::AddTopNode("EnergyDialog");
}

}  // namespace carline
