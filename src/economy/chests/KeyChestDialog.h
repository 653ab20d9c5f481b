#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/chests/KeyChest.h"
#include "economy/wheel/LotteryDialog.h"
#include "foundation/core/BackKeyHandler.h"
#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

class KeyChestItem;
class UEffect;

// The key chest after a won level: a grid of closed chests, the player's
// keys and the first prize of this visit. Each chest opened spends one key
// and pays its prize at once. With no key left the player may watch one
// video for one more key (once a visit) or leave; leaving hands the level
// back to its settlement.
class KeyChestDialog : public BaseUI, public LotteryDialog, public BackKeyHandler {
  public:
    static constexpr const char* kPlacementAds = "AdKeyChest";
    static constexpr const char* kCarIconPrefix = "Texture/CarIcon/iconCar";
    static constexpr const char* kFirstPrizePrefix = "Texture/FirstPrize/";
    static constexpr const char* kKeysLeftTip = "Open a chest first!";

    // Sprites of a spent and of an owned key (layout fields).
    std::string mKeySpBlack = "Texture/KeyChest/KeyBlack";
    std::string mKeySpYellow = "Texture/KeyChest/KeyYellow";
    // Seconds a coin shower lasts.
    float coinEffectSeconds = 5.f;
    static constexpr int kFlyCoins = 5;
    static constexpr float kFlyFirst = 0.6f;
    static constexpr float kFlyStep = 0.1f;

    void OnAwake() override;
    void Start() override;

    void Init();
    void SetEndLotteryAction(std::function<void(bool)> action) override {
        mEndLotteryAction = std::move(action);
    }
    void SetCurCoinShow();
    void InitKeyNumbers();
    void InitAllChest();
    void InitFP();
    void SetFP(const std::string& picture);
    void ShowFP();
    void HideFP() {}
    void HideKeys();
    void UseKey(int n);
    void UseKeyOpenChest(KeyChestItem& item);
    std::string OpenCar(int id);
    std::string OpenFP(int& count, int& fpType);
    void OnBtnAdsClick();
    void OnBtnCloseClick();
    void OnBtnContinueClick();

    // What the player sees, for the automation: the names of the buttons
    // that show, and per key slot whether it is lit.
    std::vector<std::string> VisibleButtons() const;
    std::vector<bool> KeySlots() const;
    const std::vector<platform::Ref<KeyChestItem>>& Chests() const { return mChestItems; }
    const std::string& FirstPrizeIcon() const { return mFPIconSprite; }
    bool Left() const { return mLeft; }

    KeyChest* mKeyChest = nullptr;
    platform::Ref<platform::Text> mTextCoin;
    int mCoinHold = 0;
    int mCoinHeld = 0;
    platform::Ref<platform::UiImage> mImageFPIcon;
    platform::Ref<platform::GameObject> mAnimatorFP;
    platform::Ref<platform::GameObject> mKeyRootObj;
    platform::Ref<platform::Text> mTextKeyMore;
    std::vector<platform::Ref<platform::GameObject>> mKeyAnims;
    std::vector<platform::Ref<platform::UiImage>> mKeyImages;
    int mKeyNumber = 0;
    platform::Ref<platform::Button> mBtnAds, mBtnClose, mBtnContinue;
    std::vector<platform::Ref<KeyChestItem>> mChestItems;
    platform::Ref<platform::GameObject> mAnimFx;
    std::function<void(bool)> mEndLotteryAction;
    bool mWatchAds = false;
    platform::Ref<platform::GameObject> mUEffectFp;
    RewardTKeyChestFirstPrize mRewardKeyChest;
    bool mISFirstPrise = false;
    int mUseKeyCount = 0;
    int mGetCoinCount = 0;

    // The back key leaves only where a button would: while keys are left to
    // spend it says so instead.
    void OnBackKey() override;

    CL_JSON_FIELDS_FRIEND(KeyChestDialog, mKeySpBlack, mKeySpYellow, coinEffectSeconds)

  private:
    void GrantPrize(int type, const ItemInfo& info);
    void PlayKeyAnim(int slot, const char* state);
    void RefreshKeySlots(bool ejectSpent);
    void ShowEndButtons();
    void PlayOpenFlash(KeyChestItem& item);
    void PlayCoinEffect(KeyChestItem& item, const std::string& effect);
    // The coins a chest just paid fly from it to the dialog's coin counter;
    // that counter and the HUD's count them as they land.
    void FlyCoins(KeyChestItem& item);
    void ShowCoinsOnHud();
    void PlayFirstPrizeEffect();
    void Leave();
    bool AnyClosedChest() const;

    std::string mFPIconSprite;
    std::vector<bool> mSlotLit;
    bool mInitialised = false;
    bool mLeft = false;
};

}  // namespace carline
