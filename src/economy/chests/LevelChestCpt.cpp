/*
 * Draws progress towards the current level chest and turns a tap into a claim or a hint. Refresh
 * computes text, fill and claimable state from the live LevelChestHelper and the highest passed
 * level, then pushes them into whichever nodes OnAwake found. It runs once at start and again on
 * the two level events. OnClick leaves the decision to the helper and does not redraw by itself.
 */
#include "economy/chests/LevelChestCpt.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/chests/LevelChestHelper.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

void LevelChestCpt::OnAwake() {
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(buttonClickArea)) mButton = o->GetComponent<platform::Button>();
    if (auto* o = self.Find(textCurrentLevel)) mTextProgress = o->GetComponent<platform::Text>();
    if (auto* o = self.Find(imageProgress)) mImageProgress = o->GetComponent<platform::UiImage>();
    mObjFinish = self.Find(objFinish);
    if (auto* o = self.Find(chestAni)) mChest = o->GetComponent<platform::SkeletonAnimation>();
    platform::Ref<LevelChestCpt> me(this);
    AddClickListener(mButton.Get(), [me] {
        if (LevelChestCpt* cpt = me.Get()) cpt->OnClick();
    });
    AddEventListener(GameEventName::RefreshLevel, [this] { Refresh(); });
    AddEventListener(GameEventName::RefreshLevelChest, [this] { Refresh(); });
    // The events report later changes only, so the first picture is drawn here.
    Refresh();
}

void LevelChestCpt::Refresh() {
    const LevelChestHelper* chest = LevelChestHelper::Live();
    // Without a live helper the widget keeps what it last showed.
    if (!chest) return;
    const int passed = PlayerHelper::GetMaxPassLevel();
    const int target = chest->GetCurrentConfig().Level;
    mClaimable = chest->GetChestStatus(passed);
    mText = mClaimable ? std::string(kFull) : fmt::format(kProgressFormat, passed, target);
    // With 7 passed and a target of 10 the fill is 0.7 and the text "7/10"; with 12 passed it is
    // capped at 1 and the text is "FULL". A target of 0 gives an empty bar instead of a division
    // by zero.
    mFill = target > 0 ? std::min(1.f, float(passed) / float(target)) : 0.f;
    if (auto* t = mTextProgress.Get()) t->SetText(mText);
    if (auto* image = mImageProgress.Get()) image->fillAmount = mFill;
    if (auto* o = mObjFinish.Get()) o->SetActive(mClaimable);
    const char* state = mClaimable ? "hall_close-idle" : "hall_idle";
    // Restarting the same loop on every refresh would make it stutter.
    if (auto* ani = mChest.Get(); ani && mChestState != state) {
        // Stored only when an animation exists. It starts empty, so the first refresh does start
        // the loop.
        mChestState = state;
        ani->SetAnimation(0, state, true);
    }
}

void LevelChestCpt::OnClick() {
    LevelChestHelper* chest = LevelChestHelper::Live();
    if (!chest) return;
    const int passed = PlayerHelper::GetMaxPassLevel();
    // A successful claim has already moved the helper on to its next chest, so the target must not
    // be read for a hint after it.
    if (chest->ClaimAward(passed)) return;
    // 7 passed of 10 leaves 3; 9 passed leaves 1 and takes the singular text.
    const int left = chest->GetCurrentConfig().Level - passed;
    ScreenLayers::ShowToast(left == 1 ? "Pass 1 more level to open the chest!"
                                      : fmt::format("Pass {0} more levels to open the chest!", left));
}

}  // namespace carline
