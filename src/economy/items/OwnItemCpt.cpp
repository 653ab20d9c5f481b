/*
 * Shows the count of one owned item as text and keeps it in step with the item ledger. Waking
 * finds the nodes by path, writes the number at once and subscribes to RefreshItem; each event
 * then goes through RefreshUI to SetCount, which rolls the text to its target. The text itself
 * holds the number a roll starts from, so ShownCount parses it back.
 */
#include "economy/items/OwnItemCpt.h"

#include <charconv>

#include "economy/items/FunctionHelper.h"
#include "economy/items/ItemManager.h"
#include "economy/shop/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

bool OwnItemCpt::IsStoreUnlocked() {
    return FunctionHelper::IsFunctionUnLock(FunctionName::Store);
}

void OwnItemCpt::OnAwake() {
    platform::GameObject& root = GetGameObject();
    if (platform::GameObject* node = root.Find(textCount)) {
        mText = platform::Ref<platform::Text>(node->GetComponent<platform::Text>());
        // A text stretched over its parent keeps the layout's own size.
        if (auto* rect = node->GetComponent<platform::RectTransform>();
            rect && rect->anchorMin == rect->anchorMax)
            rect->sizeDelta = {clickable ? kClickableWidth : kPlainWidth, kHeight};
    }
    if (!mText) GetEngine().GetLog().Errorf("items: no count text at \"{}\"", textCount);
    // Written without a roll, so the counter opens on the right number; the RefreshUI at the end
    // then has no distance left to cover.
    if (platform::Text* text = mText.Get()) text->SetText(std::to_string(ShownTarget()));

    platform::GameObject* more = root.Find(buttonMore);
    mObjButtonMore = platform::Ref<platform::GameObject>(more);
    // The listeners hold this handle instead of a bare pointer and do nothing once the component
    // is gone.
    platform::Ref<OwnItemCpt> me(this);
    if (more)
        AddClickListener(more->GetComponent<platform::Button>(), [me] {
            if (OwnItemCpt* c = me.Get()) c->OnClickMore();
        });
    if (autoRefresh)
        AddEventListener(GameEventName::RefreshItem, [me] {
            if (OwnItemCpt* c = me.Get()) c->RefreshUI();
        });
    RefreshUI();
}

void OwnItemCpt::OnRemove() {
    mRoll.Kill();
}

void OwnItemCpt::RefreshUI() {
    if (platform::GameObject* more = mObjButtonMore.Get()) more->SetActive(clickable && IsStoreUnlocked());
    SetCount(ShownTarget(), kRollSeconds);
}

// With 500 owned, 50 of them still in flight, the target is 450.
int OwnItemCpt::ShownTarget() const {
    return ItemManager::Instance().GetNum(itemID) - ItemFlight::InFlight(itemID);
}

int OwnItemCpt::ShownCount() const {
    const platform::Text* text = mText.Get();
    if (!text) return 0;
    const std::string& s = text->GetText();
    int value = 0;
    // Text that does not begin with a number leaves value at 0.
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

bool OwnItemCpt::MoreShown() const {
    const platform::GameObject* more = mObjButtonMore.Get();
    return more && more->ActiveInHierarchy();
}

void OwnItemCpt::SetCount(int finishValue, float duration) {
    // Two rolls must not write the same text. The new one starts where the old one stopped: a roll
    // from 100 to 200 cut off at 140 goes on from 140.
    mRoll.Kill();
    if (!mText) return;
    platform::Ref<platform::Text> text = mText;
    mRoll = platform::TweenSystem::Ensure(GetEngine())
                .DoInt(ShownCount(), finishValue, duration,
                       [text](int value) {
                           if (platform::Text* t = text.Get()) t->SetText(std::to_string(value));
                       })
                .SetEase(platform::Ease::InQuart)
                .SetTarget(GetGameObject());
}

void OwnItemCpt::OnClickMore() {
    if (clickable) ShopManager::Instance().ShowShopDialog();
}

}  // namespace carline
