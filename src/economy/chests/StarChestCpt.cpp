/*
 * Draws the star chest's progress on the home screen and turns a tap into a claim. OnAwake looks
 * up the parts, hooks the events and draws once; each later event runs Refresh, which reads
 * everything anew from the live StarChestHelper. Nothing is counted here: the stored text, fill
 * and claimable flag are copies of the last draw.
 */
#include "economy/chests/StarChestCpt.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/chests/StarChestHelper.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

void StarChestCpt::OnAwake() {
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(buttonClickArea)) mButton = o->GetComponent<platform::Button>();
    if (auto* o = self.Find(textProgress)) mTextProgress = o->GetComponent<platform::Text>();
    if (auto* o = self.Find(imageProgress)) mImageProgress = o->GetComponent<platform::UiImage>();
    mObjFinish = self.Find(objFinish);
    if (auto* o = self.Find(chestAni)) mChest = o->GetComponent<platform::SkeletonAnimation>();
    platform::Ref<StarChestCpt> me(this);
    AddClickListener(mButton.Get(), [me] {
        if (StarChestCpt* cpt = me.Get()) cpt->OnClick();
    });
    AddEventListener(GameEventName::RefreshItem, [this] { Refresh(); });
    AddEventListener(GameEventName::RefreshStarChest, [this] { Refresh(); });
    Refresh();
}

void StarChestCpt::Refresh() {
    const StarChestHelper* chest = StarChestHelper::Live();
    if (!chest) return;
    const int stars = chest->GetStarCount();
    const int needed = chest->GetMaxStarCount();
    mClaimable = chest->GetChestStatus();
    mText = mClaimable ? std::string(kFull) : fmt::format(kProgressFormat, stars, needed);
    // With 12 of 20 stars the fill is 0.6, and 25 of 20 is capped at 1. A need of 0, which the
    // helper gives when it has no current row, must not reach the division.
    mFill = needed > 0 ? std::min(1.f, float(stars) / float(needed)) : 0.f;
    if (auto* t = mTextProgress.Get()) t->SetText(mText);
    if (auto* image = mImageProgress.Get()) image->fillAmount = mFill;
    if (auto* o = mObjFinish.Get()) o->SetActive(mClaimable);
    const char* state = mClaimable ? "hall_close-idle" : "hall_idle";
    // Refresh runs on every item change, so the looping animation is set only when the state
    // differs; otherwise it would be set again each time. The remembered state starts empty, so
    // the first draw sets one.
    if (auto* ani = mChest.Get(); ani && mChestState != state) {
        mChestState = state;
        ani->SetAnimation(0, state, true);
    }
}

void StarChestCpt::OnClick() {
    StarChestHelper* chest = StarChestHelper::Live();
    if (!chest) return;
    // ClaimReward checks the stars itself, so the cached mClaimable is not relied on here.
    if (chest->ClaimReward()) return;
    const int missing = chest->GetMaxStarCount() - chest->GetStarCount();
    ScreenLayers::ShowToast(missing == 1 ? "Win 1 more star to open the chest!"
                                         : fmt::format("Win {0} more stars to open the chest!", missing));
}

}  // namespace carline
