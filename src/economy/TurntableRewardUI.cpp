/*
 * Shows one slot of the wheel from its table row. Awake finds the child nodes by name, and
 * RefreshUI then uses the row's Type to choose which node shows, whether a picture is loaded and
 * how the count reads. Until Awake has run the references are empty and RefreshUI only stores the
 * row and index.
 */
#include "economy/TurntableRewardUI.h"

#include "economy/AmountText.h"
#include "economy/ItemManager.h"
#include "economy/RewardText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

namespace {

void Show(const platform::Ref<platform::GameObject>& ref, bool on) {
    if (platform::GameObject* o = ref.Get()) o->SetActive(on);
}

}  // namespace

void TurntableRewardUI::Awake() {
    platform::GameObject& root = GetGameObject();
    nodeProp = platform::Ref<platform::GameObject>(root.FindDeep("Prop"));
    nodeGameKey = platform::Ref<platform::GameObject>(root.FindDeep("GameKey"));
    nodeOil = platform::Ref<platform::GameObject>(root.FindDeep("Oil"));
    if (platform::GameObject* o = root.FindDeep("ImageReward"))
        imageReward = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    if (platform::GameObject* o = root.FindDeep("TextCount"))
        textCount = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
}

void TurntableRewardUI::RefreshUI(const TTurntable& row, int index) {
    rewardData = row;
    orderIndex = index;
    ItemManager& items = ItemManager::Instance();
    const auto rewards = items.ParseRewards(row.Rewards);
    // A row without rewards falls back to a default item, so the code below needs no empty check.
    const ItemInfo first = rewards.empty() ? ItemInfo() : rewards.front();
    platform::Text* count = textCount.Get();
    if (count) count->SetText(std::to_string(first.Count));
    // Types 1 and 3 share the picture node; they differ in that only type 1 shows a count.
    Show(nodeProp, row.Type == 1 || row.Type == 3);
    Show(nodeGameKey, row.Type == 2);
    Show(nodeOil, row.Type == 4);
    if (platform::UiImage* image = imageReward.Get(); image && (row.Type == 1 || row.Type == 3)) {
        image->SetSprite(std::string(kSpritePrefix).append(row.Image));
        // The size can be read only once the sprite is set; the rect then takes the picture's own
        // width and height.
        if (const auto& picture = image->Picture())
            if (auto* rect = image->GetGameObject().GetComponent<platform::RectTransform>())
                rect->sizeDelta = {float(picture->width), float(picture->height)};
    }
    if (!count) return;
    count->GetGameObject().SetActive(row.Type == 1 || row.Type == 4);
    if (row.Type == 4) {
        // The fuel a prize grants: its count of the fuel item times that
        // item's minutes per unit.
        const int perUnit = RewardText::Int(items.LoadItemConfig(first.ID).Param).value_or(0);
        count->fontSize = kFuelFontSize;
        // Replaces the plain count set above: 2 units at 30 minutes each give Duration(60). A
        // Param that is not a number counts as 0 minutes.
        count->SetText(AmountText::Duration(first.Count * perUnit));
    }
}

}  // namespace carline
