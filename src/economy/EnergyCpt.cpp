/*
 * Shows the state of the live EnergyHelper and keeps none of its own. OnAwake finds the widgets
 * and subscribes to the refresh event; Refresh then reads the helper anew on that event and on
 * every Update, which keeps the countdown moving. The more button opens the energy dialog.
 */
#include "economy/EnergyCpt.h"

#include "app/core/ScreenLayers.h"
#include "economy/EnergyFormat.h"
#include "economy/EnergyHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace carline {

std::string EnergyCpt::FormatSeconds(long long seconds) {
    // The limit is 60 hours and is itself still printed: 216000 reads 60:00, while 216001 reads
    // FULL.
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
    mObjNumber = find(objNumber);
    mObjUnLimit = find(objUnLimit);
    AddEventListener(GameEventName::RefreshEnergy, [this] { Refresh(); });
    platform::Ref<EnergyCpt> me(this);
    AddClickListener(mButtonMore.Get(), [me] {
        if (EnergyCpt* cpt = me.Get()) cpt->OnClickMore();
    });
    Refresh();
}

void EnergyCpt::Update(float) {
    Refresh();
}

void EnergyCpt::Refresh() {
    EnergyHelper* helper = EnergyHelper::Live();
    // Without a helper the widgets keep what they last showed.
    if (!helper) return;
    const bool unlimited = helper->IsUnLimit();
    const bool full = helper->IsFull();
    if (auto* t = mTextCount.Get()) t->SetText(std::to_string(helper->CurrentCount()));
    if (auto* o = mObjUnLimit.Get()) o->SetActive(unlimited);
    if (auto* o = mObjNumber.Get()) o->SetActive(!unlimited);
    if (auto* t = mTextTime.Get()) {
        if (unlimited)  // no countdown while energy costs are still locked: it never runs out
            t->SetText(helper->UnLimitDuration() > 0 ? FormatSeconds(helper->UnLimitDuration())
                                                     : std::string(kEndless));
        else if (!full)
            t->SetText(FormatSeconds(helper->RecoverTime()));
        else
            t->SetText(kFull);
    }
    // The button is hidden in the same two states in which OnClickMore refuses to act.
    if (auto* o = mObjButtonMore.Get()) o->SetActive(!unlimited && !full);
}

void EnergyCpt::OnClickMore() {
    EnergyHelper* helper = EnergyHelper::Live();
    // Tested again because the energy may have changed since the button was last drawn.
    if (!helper || helper->IsFull() || helper->IsUnLimit()) return;
    ScreenLayers::AddTopNode("EnergyDialog");
}

}  // namespace carline
