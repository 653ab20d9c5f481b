/*
 * Presents a list of rewards, either straight away or out of a chest that opens on a tap or by
 * itself, and lets the player close or double them with a video. Show stores the request and holds
 * back the coins, then the views are created hidden, popped in one by one, and followed by the
 * buttons. The first showing grants nothing here: Grant is called only for the doubled share.
 * Timers, taps and the back key can reach the same step, so flags such as mChestOpened,
 * mViewsCreated and mButtonsShown let each step run once. OnRemove settles what is left and calls
 * the caller back.
 */
#include "economy/chests/RewardsDialog.h"

#include <algorithm>

#include "economy/chests/RewardsItem.h"
#include "economy/home/HomePage.h"
#include "economy/items/EconomyFrame.h"
#include "economy/items/ItemManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

namespace {

constexpr const char* kStarChestSkin = "01";
constexpr const char* kLevelChestSkin = "02";

// Accepts null, so a layout without one of the optional nodes still works.
void SetShown(platform::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// Looks the path up afresh on each call and gives null when nothing is there. The const_cast lets
// the const queries below share it.
platform::GameObject* RewardsDialog::Node(const std::string& path) const {
    return const_cast<RewardsDialog*>(this)->GetGameObject().Find(path);
}

platform::Button* RewardsDialog::ButtonAt(const std::string& path) const {
    platform::GameObject* node = Node(path);
    return node ? node->GetComponent<platform::Button>() : nullptr;
}

// Runs the action later with the dialog passed in, provided it still exists. Making the dialog the
// tween's target is what lets OnRemove cancel pending calls with KillTweensOf, so use this for any
// new delayed step.
void RewardsDialog::After(float seconds, std::function<void(RewardsDialog&)> action) {
    platform::Ref<RewardsDialog> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DelayedCall(seconds,
                     [me, action = std::move(action)] {
                         if (RewardsDialog* d = me.Get()) action(*d);
                     })
        .SetTarget(*this);
}

// Offsets from the centre of the reward node, centred for each count. Five rewards form rows of
// three and two: index 3 of 5 is (-150, -80), the left one of the lower row.
glm::vec3 RewardsDialog::RewardPosition(int index, int totalCount) {
    static const std::map<int, std::vector<glm::vec3>> positions{
        {1, {{0, 0, 0}}},
        {2, {{-80, 0, 0}, {80, 0, 0}}},
        {3, {{-160, 0, 0}, {0, 0, 0}, {160, 0, 0}}},
        {4, {{-240, 0, 0}, {-80, 0, 0}, {80, 0, 0}, {240, 0, 0}}},
        {5, {{-250, 60, 0}, {0, 60, 0}, {250, 60, 0}, {-150, -80, 0}, {150, -80, 0}}},
    };
    auto it = positions.find(totalCount);
    // Counts outside 1 to 5 have no layout, so with six rewards all the views lie at the centre.
    if (it == positions.end() || index < 0 || index >= int(it->second.size())) return glm::vec3(0.f);
    return it->second[size_t(index)];
}

void RewardsDialog::OnAwake() {
    for (int n = 1; n <= kMaxRewards; ++n)
        for (int i = 0; i < n; ++i)
            dicRewardsPosition[n].push_back(RewardPosition(i, n));
    // Paired with RevertMusicVolume in OnRemove.
    AudioPlayManager::Instance().LowMusicVolume();
    if (platform::GameObject* chest = Node(objChestAni))
        mChestAni = chest->GetComponent<platform::SkeletonAnimation>();
    platform::Ref<RewardsDialog> me(this);
    // A missing button is logged and skipped, and the remaining ones are still wired.
    auto wire = [&](const std::string& path, void (RewardsDialog::*handler)()) {
        platform::Button* button = ButtonAt(path);
        if (!button) {
            GetEngine().GetLog().Errorf("rewards: no button at \"{}\"", path);
            return;
        }
        AddClickListener(button, [me, handler] {
            if (RewardsDialog* d = me.Get()) (d->*handler)();
        });
    };
    wire(buttonOpenChest, &RewardsDialog::OnClickOpenChest);
    wire(buttonClaim, &RewardsDialog::OnClickClaim);
    // Both claim buttons share one handler, since ShowButtons shows just one of their two areas.
    wire(buttonClaimWithoutAds, &RewardsDialog::OnClickClaim);
    wire(buttonDoubleClaim, &RewardsDialog::OnClickWatchVideo);
    // Nothing to tap until the rewards are out.
    SetShown(Node(objButtonArea), false);
    SetShown(Node(objButtonWithoutAdsArea), false);
    SetShown(Node(vfxChestLightNode), false);
    SetShown(Node(objPlainLight), false);
}

void RewardsDialog::Start() {}

// The fields are set before the last two calls, which read them: TakeRewards needs the list and
// justShow, and TryCreateChest needs enumPlacement. The onClose callback is kept until OnRemove.
void RewardsDialog::Show(const std::vector<ItemInfo>& rewards, const std::string& obtainPlacement,
                         AdType watchAdsType, bool isJustShow, std::function<void()> onClose) {
    rewardList = rewards;
    placement = obtainPlacement;
    adType = watchAdsType;
    justShow = isJustShow;
    closeCallback = std::move(onClose);
    if (obtainPlacement == PlacementName(Placement::LevelChest))
        enumPlacement = Placement::LevelChest;
    else if (obtainPlacement == PlacementName(Placement::StarChest))
        enumPlacement = Placement::StarChest;
    else
        enumPlacement = Placement(0);
    if (platform::GameObject* title = Node(textTitle))
        if (auto* text = title->GetComponent<platform::Text>())
            text->SetText(enumPlacement == Placement::LevelChest  ? "LEVEL CHEST"
                          : enumPlacement == Placement::StarChest ? "STAR CHEST"
                                                                  : "REWARDS");
    // Must come before TryCreateChest. Without a chest the first view pops in during that very
    // call, and FlyCoins does nothing unless coins are already held.
    TakeRewards();
    TryCreateChest();
}

void RewardsDialog::TryCreateChest() {
    // Hidden on both paths; PlayChestObtain shows it again once a chest is certain.
    SetShown(Node(objChestAni), false);
    if (!IsChest()) {
        SetShown(Node(objChestNode), false);
        SetShown(Node(buttonOpenChest), false);
        // With no chest in the picture, rewards, title and buttons move to their plain heights.
        // The x offset is set to 0 as well.
        auto place = [this](const std::string& path, float y) {
            if (platform::GameObject* node = Node(path))
                if (auto* rect = node->GetComponent<platform::RectTransform>())
                    rect->anchoredPosition = {0.f, y};
        };
        place(transformRewardNode, 0.f);
        place(objTitle, plainTitleY);
        place(objButtonArea, plainButtonsY);
        place(objButtonWithoutAdsArea, plainButtonsY);
        SetShown(Node(objPlainLight), true);
        PlayObtain();
        return;
    }
    SetShown(Node(objChestNode), true);
    SetShown(Node(buttonOpenChest), true);
    PlayChestObtain();
}

void RewardsDialog::PlayObtain() {
    CreateRewards();
    StartRewardsFly();
}

void RewardsDialog::PlayChestObtain() {
    SetShown(Node(objChestAni), true);
    if (platform::SkeletonAnimation* chest = mChestAni.Get())
        chest->SetSkin(enumPlacement == Placement::StarChest ? kStarChestSkin : kLevelChestSkin);
    PlayChestCloseIdle();
}

void RewardsDialog::PlayChestCloseIdle() {
    if (platform::SkeletonAnimation* chest = mChestAni.Get()) chest->SetAnimation(0, "close-idle", true);
    // The chest opens by itself after this wait. A tap does not cancel the timer; OpenChest
    // ignores the late call because mChestOpened is set.
    After(kCloseIdleSeconds, [](RewardsDialog& d) { d.OpenChest(); });
}

void RewardsDialog::OpenChest() {
    if (mChestOpened) return;
    mChestOpened = true;
    SetShown(Node(buttonOpenChest), false);
    PlayChestOpenAni();
    // The views are made now, still hidden, so that they exist when the opening animation ends.
    // StartRewardsFly would take an empty list as nothing to show and go straight to the buttons.
    CreateRewards();
}

void RewardsDialog::PlayChestOpenAni() {
    if (platform::SkeletonAnimation* chest = mChestAni.Get()) chest->SetAnimation(0, "open", false);
    // The two delays add up: light and sound come after kOpenLightDelay, and the rewards start
    // kOpenIdleDelay after that.
    After(kOpenLightDelay, [](RewardsDialog& d) {
        AudioPlayManager::Instance().PlaySound("Effect_rewardbox", false);
        SetShown(d.Node(d.vfxChestLightNode), true);
        d.After(kOpenIdleDelay, [](RewardsDialog& dialog) {
            if (platform::SkeletonAnimation* chest = dialog.mChestAni.Get())
                chest->SetAnimation(0, "open-idle", true);
            dialog.StartRewardsFly();
        });
    });
}

void RewardsDialog::OnClickOpenChest() {
    if (mChestOpened) return;
    SetShown(Node(buttonOpenChest), false);
    // A tap brings the buttons at once, so the player need not wait for the views. When the timer
    // opens the chest, they come after the last view.
    ShowButtons();
    OpenChest();
}

void RewardsDialog::CreateRewards() {
    if (mViewsCreated) return;
    // Set before the parent is checked, so a missing reward node is reported once and not tried
    // again.
    mViewsCreated = true;
    rewardsItems.clear();
    platform::GameObject* parent = Node(transformRewardNode);
    if (!parent) {
        GetEngine().GetLog().Errorf("rewards: no reward node at \"{}\"", transformRewardNode);
        return;
    }
    const int n = int(rewardList.size());
    for (int i = 0; i < n; ++i) {
        platform::GameObject* node = GetEngine().GetResources().Instantiate(kItemLayout, GetScene(), parent);
        RewardsItem* item = node ? node->GetComponent<RewardsItem>() : nullptr;
        if (!item) {
            GetEngine().GetLog().Errorf("rewards: {} has no RewardsItem", kItemLayout);
            // A node without the component would stay on screen as an empty view.
            if (node) platform::Engine::Destroy(*node);
            continue;
        }
        // Placed by list index and full list size, so a view that failed leaves a gap and the
        // others keep their places.
        const glm::vec3 at = RewardPosition(i, n);
        if (auto* rect = node->GetComponent<platform::RectTransform>())
            rect->anchoredPosition = {at.x, at.y};
        else
            node->GetTransform().SetLocalPosition(at);
        item->RefreshUI(rewardList[size_t(i)]);
        item->Show(false);
        rewardsItems.emplace_back(item);
    }
}

void RewardsDialog::StartRewardsFly() {
    // With no views there is no last pop to bring the buttons, and the player would have nothing
    // to tap.
    if (rewardsItems.empty()) {
        ShowButtons();
        return;
    }
    PopIn(0);
}

// One view after the other, then the buttons.
void RewardsDialog::PopIn(size_t index) {
    // With three views, they appear at 0, 1 and 2 times kPopInterval and the buttons follow at 3
    // times.
    if (index >= rewardsItems.size()) {
        ShowButtons();
        return;
    }
    if (RewardsItem* item = rewardsItems[index].Get()) {
        item->Show(true);
        // The first gold view carries off the whole held amount. FlyCoins then finds nothing for a
        // second gold view.
        if (item->itemInfo.ID == int(ItemID::Gold)) FlyCoins(item->GetGameObject(), kFlyFirst, kFlyStep);
        platform::Transform& t = item->GetTransform();
        // Starts from nothing; OutBack overshoots full size a little before settling.
        t.SetLocalScale(glm::vec3(0.f));
        platform::TweenSystem::Ensure(GetEngine())
            .DoScale(t, 1.f, kPopSeconds)
            .SetEase(platform::Ease::OutBack);
        Delay();
    }
    // Outside the check above, so a view that has gone costs one interval but does not break the
    // chain.
    After(kPopInterval, [index](RewardsDialog& d) { d.PopIn(index + 1); });
}

void RewardsDialog::Delay() {
    After(kObtainSoundDelay,
          [](RewardsDialog&) { AudioPlayManager::Instance().PlaySound("Effect_obtain_item", false); });
}

void RewardsDialog::ShowButtons() {
    // Reached from a tap on the chest, from an empty list and from the end of the pops. Only the
    // first call counts, so the fades do not restart.
    if (mButtonsShown) return;
    mButtonsShown = true;
    // A video type other than None selects the area with the double button; otherwise the area
    // with the single claim button shows.
    const bool withVideo = adType != AdType::None;
    SetShown(Node(objButtonArea), withVideo);
    SetShown(Node(objButtonWithoutAdsArea), !withVideo);
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    if (platform::GameObject* main = Node(withVideo ? buttonDoubleClaim : buttonClaimWithoutAds))
        if (auto* group = main->GetComponent<platform::CanvasGroup>()) {
            group->alpha = 0.f;
            platform::DoFade(tweens, *group, 1.f, kButtonFade)
                .SetEase(platform::Ease::Linear)
                .SetTarget(*this);
        }
    // The rest concerns the plain claim text beside the video offer, which starts invisible and
    // fades in after kClaimTextDelay.
    if (!withVideo) return;
    if (platform::GameObject* label = Node(transformClaimText))
        if (auto* text = label->GetComponent<platform::Text>()) {
            text->SetAlpha(0.f);
            platform::DoFade(tweens, *text, 1.f, kClaimTextFade)
                .SetEase(platform::Ease::Linear)
                .SetDelay(kClaimTextDelay)
                .SetTarget(*this);
        }
}

// Used for the doubled share: the same list is granted once more. The coins are held first because
// Grant changes the balance.
void RewardsDialog::ObtainRewards() {
    TakeRewards();
    if (!justShow) ItemManager::Instance().Grant(rewardList, placement);
}

void RewardsDialog::TakeRewards() {
    ++mGrantCount;
    // A dialog that only shows rewards holds no coins, so its gold views send none flying.
    if (justShow) return;
    // Held before the store announces them, so the home counter never jumps ahead.
    int coins = 0;
    // Gold may be listed more than once: entries of 100 and 50 are held as 150.
    for (const ItemInfo& reward : rewardList)
        if (reward.ID == int(ItemID::Gold)) coins += reward.Count;
    HoldCoins(coins);
}

// Keeps one hold for everything not yet flown. If 100 are still held and 100 more arrive, the old
// hold is replaced by one of 200, so a flight needs to carry only one handle.
void RewardsDialog::HoldCoins(int amount) {
    if (amount <= 0) return;
    mCoinHeld += amount;
    ItemFlight::Release(mCoinHold, false);
    mCoinHold = ItemFlight::Hold(int(ItemID::Gold), mCoinHeld, GetGameObject());
}

void RewardsDialog::FlyCoins(platform::GameObject& view, float first, float step) {
    if (mCoinHeld <= 0) return;
    ItemFlight::Request flight;
    flight.itemID = int(ItemID::Gold);
    flight.amount = mCoinHeld;
    flight.hold = mCoinHold;
    flight.pieces = kFlyCoins;
    flight.firstSeconds = first;
    flight.stepSeconds = step;
    // The hold now belongs to the flight. Clearing both fields keeps OnRemove from releasing it
    // while the coins are in the air, and keeps another view from flying the same amount.
    mCoinHeld = 0;
    mCoinHold = 0;
    flight.layer = &GetGameObject();
    flight.from = &view;
    HomePage* home = HomePage::Find(GetEngine());
    // The target stays null when no home page is found.
    flight.to = home ? home->CoinTarget() : nullptr;
    AudioPlayManager::Instance().PlaySound("Effect_coin", false);
    ItemFlight::Fly(flight);
}

void RewardsDialog::OnBackKey() {
    // Does what the visible button would do: an unopened chest is opened first, and only a later
    // press closes the dialog.
    if (IsChest() && !mChestOpened) {
        OnClickOpenChest();
        return;
    }
    // Waiting for the doubled rewards: the dialog closes by itself.
    if (haveGetReward) return;
    OnClickClaim();
}

// Closing is all a claim does, with no grant here. Coins still held are released in OnRemove.
void RewardsDialog::OnClickClaim() {
    RemoveUI();
}

void RewardsDialog::OnClickWatchVideo() {
    // Refuses a tap after doubling, while a video request is open, or before the rewards count as
    // granted.
    if (haveGetReward || mVideoPending || !RewardsGranted()) return;
    mVideoPending = true;
    // Chests report their video under the placement that ToChestType maps them to; other dialogs
    // use the caller's string.
    const std::string videoPlacement =
        IsChest() ? PlacementName(PlacementExtend::ToChestType(enumPlacement)) : placement;
    platform::Ref<RewardsDialog> me(this);
    EconomyFrame::ShowRewardVideo(
        videoPlacement,
        [me] {
            if (RewardsDialog* d = me.Get()) {
                d->mVideoPending = false;
                d->RefreshDouble();
            }
        },
        [me] {
            // Without a reward only the pending mark is cleared, so the player can try again.
            if (RewardsDialog* d = me.Get()) d->mVideoPending = false;
        });
}

void RewardsDialog::RefreshDouble() {
    if (haveGetReward) return;
    // Set at once, not when the grant lands, so that neither the video button nor the back key
    // acts during the count-up.
    haveGetReward = true;
    for (auto& ref : rewardsItems)
        if (RewardsItem* item = ref.Get()) item->DoNumberRiseDouble();
    // The numbers rise first, the second grant follows after kDoubleGrantDelay, and the dialog
    // closes kDoubleCloseDelay later.
    After(kDoubleGrantDelay, [](RewardsDialog& d) {
        // Has to precede the loop: the first flight emptied mCoinHeld, and this call fills it
        // again for the second one.
        d.ObtainRewards();
        for (auto& ref : d.rewardsItems)
            if (RewardsItem* item = ref.Get(); item && item->itemInfo.ID == int(ItemID::Gold))
                d.FlyCoins(item->GetGameObject(), kDoubleFlyFirst, kDoubleFlyStep);
        d.After(kDoubleCloseDelay, [](RewardsDialog& dialog) { dialog.RemoveUI(); });
    });
}

std::vector<std::string> RewardsDialog::ActiveButtons() const {
    std::vector<std::string> names;
    // The claim buttons are hidden through their parent areas, so activity is tested in the
    // hierarchy and not on the node alone.
    for (const std::string* path :
         {&buttonOpenChest, &buttonDoubleClaim, &buttonClaim, &buttonClaimWithoutAds})
        if (platform::GameObject* node = Node(*path); node && node->ActiveInHierarchy()) {
            // The double button stays active during doubling but no longer responds, so it is not
            // listed.
            if (path == &buttonDoubleClaim && haveGetReward) continue;
            names.push_back(node->Name());
        }
    return names;
}

// Texts come in the order the views were created; views that no longer exist are left out.
std::vector<std::string> RewardsDialog::CountTexts() const {
    std::vector<std::string> texts;
    for (const auto& ref : rewardsItems)
        if (const RewardsItem* item = ref.Get()) texts.push_back(item->CountShown());
    return texts;
}

void RewardsDialog::OnRemove() {
    // Coins never shown fly nowhere: the counter takes them now.
    ItemFlight::Release(mCoinHold);
    mCoinHold = 0;
    mCoinHeld = 0;
    AudioPlayManager::Instance().RevertMusicVolume();
    // Stops the delayed steps and fades that target this dialog, so none of them runs after
    // removal.
    platform::TweenSystem::Ensure(GetEngine()).KillTweensOf(*this);
    // Moved out and cleared before the call, so it runs at most once even if the callback leads
    // back here. It comes last, when coins, music and timers are already settled.
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    if (callback) callback();
}

}  // namespace carline
