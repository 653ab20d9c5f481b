/*
 * Shows one reward as an icon and an amount. RefreshUI stores the item and draws both parts;
 * RefreshCount redraws only the amount, formatted for the stored item's id, so RefreshUI has to
 * come first. The doubling animation feeds its step values through RefreshCount.
 */
#include "economy/RewardsItem.h"

#include "economy/AmountText.h"
#include "economy/ItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

std::string RewardsItem::CountText(int itemId, int value) {
    return AmountText::Of(itemId, value);
}

void RewardsItem::Bind() {
    // Callers bind on first use; the flag also keeps a missing part from being logged on every
    // refresh.
    if (mBound) return;
    mBound = true;
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(imageIcon)) mIcon = o->GetComponent<platform::UiImage>();
    if (auto* o = self.Find(textCount)) mCount = o->GetComponent<platform::Text>();
    if (!mIcon || !mCount)
        GetEngine().GetLog().Errorf("rewards: RewardsItem {}: needs an image at \"{}\" and a text at \"{}\"",
                                    self.Path(), imageIcon, textCount);
}

void RewardsItem::RefreshUI(const ItemInfo& info) {
    Bind();
    itemInfo = info;
    if (platform::UiImage* icon = mIcon.Get()) icon->SetSprite(info.Sprite());
    RefreshCount(info.Count);
}

void RewardsItem::RefreshCount(int value) {
    Bind();
    mCountText = CountText(itemInfo.ID, value);
    if (platform::Text* text = mCount.Get()) text->SetText(mCountText);
}

void RewardsItem::DoNumberRiseDouble() {
    platform::Ref<RewardsItem> me(this);
    // A count of 25 runs from 25 to 50. Only the shown text changes: itemInfo.Count stays 25, so a
    // second call runs the same range again.
    const int from = itemInfo.Count;
    platform::TweenSystem::Ensure(GetEngine())
        .DoInt(from, from * 2, kDoubleSeconds,
               [me](int value) {
                   if (RewardsItem* item = me.Get()) item->RefreshCount(value);
               })
        .SetTarget(GetGameObject());
}

void RewardsItem::Show(bool show) {
    GetGameObject().SetActive(show);
}

platform::GameObject* RewardsItem::IconNode() {
    Bind();
    platform::UiImage* icon = mIcon.Get();
    return icon ? &icon->GetGameObject() : nullptr;
}

glm::vec3 RewardsItem::IconPosition() {
    platform::GameObject* node = IconNode();
    // Without an icon the item's own position stands in.
    return node ? node->GetTransform().Position() : GetTransform().Position();
}

}  // namespace carline
