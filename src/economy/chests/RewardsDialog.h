#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "economy/items/ItemInfo.h"
#include "economy/items/ItemTypes.h"
#include "economy/items/RewardsNotice.h"
#include "foundation/core/BackKeyHandler.h"
#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "services/AdType.h"

namespace platform {
class Button;
class GameObject;
class SkeletonAnimation;
}  // namespace platform

namespace carline {

class RewardsItem;

// The dialog that shows rewards ("RewardsDialog"). For the level and star
// chests a chest stands closed for a second and then opens by itself (or at
// once when tapped); everything else pops straight in. With a video type the
// player may watch a video to get them all a second time.
//
// ItemManager credits the rewards right after the dialog is shown, in one
// store commit with whatever the caller paid for them; the chest and its
// animations only show what is owned by then, so a game that dies while the
// chest stands closed has lost nothing. The views are made once, however the
// chest was opened (tap, timer or back key).
class RewardsDialog : public BaseUI, public BackKeyHandler {
  public:
    static constexpr const char* kLayout = "RewardsDialog";
    static constexpr const char* kItemLayout = "Prefabs/UI/RewardsItem";
    static constexpr int kMaxRewards = RewardsNotice::kMaxRewards;
    static constexpr float kCloseIdleSeconds = 1.f;
    static constexpr float kOpenLightDelay = 0.3f;
    static constexpr float kOpenIdleDelay = 0.2f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopInterval = 0.2f;
    static constexpr float kObtainSoundDelay = 0.17f;
    static constexpr float kButtonFade = 0.4f;
    static constexpr float kClaimTextDelay = 1.f;
    static constexpr float kClaimTextFade = 0.1f;
    static constexpr float kDoubleGrantDelay = 0.3f;
    static constexpr float kDoubleCloseDelay = 0.8f;
    static constexpr int kInfiniteGasMinutes = 30;
    static constexpr int kFlyCoins = 5;
    static constexpr float kFlyFirst = 1.f;
    static constexpr float kFlyStep = 0.2f;
    // The doubled coins land before the dialog closes by itself.
    static constexpr float kDoubleFlyFirst = 0.5f;
    static constexpr float kDoubleFlyStep = 0.05f;

    // Paths below this object.
    std::string buttonOpenChest = "SafeArea/Panel/BtnOpenChest";
    std::string buttonClaim = "SafeArea/Panel/ButtonArea/BtnClaim";
    std::string buttonClaimWithoutAds = "SafeArea/Panel/ButtonWithoutAdsArea/BtnClaimWithoutAds";
    std::string buttonDoubleClaim = "SafeArea/Panel/ButtonArea/BtnDoubleClaim";
    std::string objButtonArea = "SafeArea/Panel/ButtonArea";
    std::string objButtonWithoutAdsArea = "SafeArea/Panel/ButtonWithoutAdsArea";
    std::string transformRewardNode = "SafeArea/Panel/RewardNode";
    std::string transformFlyRewardNode = "SafeArea/Panel/FlyRewardNode";
    std::string objChestNode = "SafeArea/Panel/ChestNode";
    std::string objChestAni = "SafeArea/Panel/ChestNode/Chest";
    std::string vfxChestLightNode = "SafeArea/Panel/ChestNode/Light";
    std::string transformClaimText = "SafeArea/Panel/ButtonArea/BtnClaim/Label";
    std::string textTitle = "SafeArea/Panel/Ribbon/TextTitle";
    // Without a chest the title and the buttons close up around the rewards, over a glow of their own.
    std::string objTitle = "SafeArea/Panel/Ribbon";
    std::string objPlainLight = "SafeArea/Panel/PlainLight";
    float plainTitleY = 300.f;
    float plainButtonsY = -330.f;

    void OnAwake() override;
    void Start() override;
    void OnRemove() override;
    // The back key opens a closed chest at once, then takes the rewards.
    void OnBackKey() override;

    // Shows rewards the caller credits right after (unless only shown).
    void Show(const std::vector<ItemInfo>& rewards, const std::string& obtainPlacement, AdType watchAdsType,
              bool isJustShow, std::function<void()> onClose);
    void ShowButtons();
    void OnClickOpenChest();
    void OnClickClaim();
    void OnClickWatchVideo();
    void RefreshDouble();
    // Credits the rewards once more (the doubling).
    void ObtainRewards();
    void CreateRewards();
    static glm::vec3 RewardPosition(int index, int totalCount);
    void StartRewardsFly();
    void Delay();
    void TryCreateChest();
    void PlayObtain();
    void PlayChestObtain();
    void PlayChestCloseIdle();
    void PlayChestOpenAni();

    // For the automation and tests.
    bool IsChest() const {
        return enumPlacement == Placement::LevelChest || enumPlacement == Placement::StarChest;
    }
    bool ChestOpened() const { return mChestOpened; }
    bool RewardsGranted() const { return mGrantCount > 0; }
    int GrantCount() const { return mGrantCount; }
    bool ButtonsShown() const { return mButtonsShown; }
    bool DoublingOffered() const { return adType != AdType::None && !haveGetReward; }
    // Names of the buttons a tap reaches now.
    std::vector<std::string> ActiveButtons() const;
    // The counts as the views show them, in reward order.
    std::vector<std::string> CountTexts() const;

    std::map<int, std::vector<glm::vec3>> dicRewardsPosition;
    std::vector<ItemInfo> rewardList;
    Placement enumPlacement = Placement(0);
    std::string placement;
    AdType adType = AdType::None;
    bool justShow = false;
    std::function<void()> closeCallback;
    bool haveGetReward = false;
    std::vector<platform::Ref<RewardsItem>> rewardsItems;

    CL_JSON_FIELDS_FRIEND(RewardsDialog, buttonOpenChest, buttonClaim, buttonClaimWithoutAds,
                          buttonDoubleClaim, objButtonArea, objButtonWithoutAdsArea, transformRewardNode,
                          transformFlyRewardNode, objChestNode, objChestAni, vfxChestLightNode,
                          transformClaimText, textTitle, objTitle, objPlainLight, plainTitleY, plainButtonsY)

  private:
    platform::GameObject* Node(const std::string& path) const;
    platform::Button* ButtonAt(const std::string& path) const;
    void After(float seconds, std::function<void(RewardsDialog&)> action);
    // Opens the chest and makes the views; the second call does nothing.
    void OpenChest();
    void PopIn(size_t index);
    // Counts a credit of the rewards and holds their coins for the flight.
    void TakeRewards();
    // Keeps credited coins off the home counter until they fly there.
    void HoldCoins(int amount);
    // The held coins fly from `view` to the home screen's coin counter, the
    // first in `first` seconds and each next one `step` later.
    void FlyCoins(platform::GameObject& view, float first, float step);

    platform::Ref<platform::SkeletonAnimation> mChestAni;
    bool mChestOpened = false;
    bool mViewsCreated = false;
    bool mButtonsShown = false;
    bool mVideoPending = false;
    int mGrantCount = 0;
    int mCoinHold = 0;
    int mCoinHeld = 0;
};

}  // namespace carline
