/*
 * Fills one item cell of the shop with an item's count text and picture. The nodes are looked up
 * once, on awake or at the first Refresh, whichever comes first, so Refresh may be called before
 * the cell wakes.
 */
#include "economy/ShopItemIcon.h"

#include "economy/AmountText.h"
#include "economy/ItemManager.h"
#include "economy/ItemTypes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

void ShopItemIcon::OnAwake() {
    Bind();
}

void ShopItemIcon::Bind() {
    if (mBound) return;
    // Set before the lookups, so a node that is absent now is not searched for again.
    mBound = true;
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(imageIcon))
        mImageIcon = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    if (auto* o = self.Find(textCount))
        mTextCount = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
}

void ShopItemIcon::Refresh(const ItemInfo& info) {
    Bind();
    mItemId = info.ID;
    GetGameObject().SetActive(true);
    mCountText = AmountText::Of(info.ID, info.Count);
    if (platform::Text* t = mTextCount.Get()) t->SetText(mCountText);
    platform::UiImage* icon = mImageIcon.Get();
    // The count text is already set, so a cell without a picture still shows it.
    if (!icon) return;
    icon->SetSprite("Item/" + ItemManager::Instance().LoadItemConfig(info.ID).Icon);
    if (!fitSize) return;
    platform::Transform& t = icon->GetGameObject().GetTransform();
    const bool coin = info.ID == int(ItemID::Gold);
    // Gold is drawn at full scale, other items at 0.85.
    t.SetLocalScale(glm::vec3(coin ? 1.f : 0.85f));
    if (coin)
        if (auto* rect = icon->GetGameObject().GetComponent<platform::RectTransform>())
            rect->anchoredPosition = glm::vec2(0.f, 10.f);
}

}  // namespace carline
