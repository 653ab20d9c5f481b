#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "economy/items/PrizeHud.h"
#include "foundation/core/ComponentSingleton.h"
#include "foundation/core/EventBase.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelHud.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

class GasDialog;
class UCar;

// The level's heads-up display: level label, coins, keys, the fuel gauge,
// the booster and menu buttons with their badges, the tutorial and
// helicopter fingers and the touch blocker after a win. Its layout is the
// "Prefabs/UI/UIHud" prefab, instantiated into the level scene on Init;
// without a layout (a missing asset) it still keeps the values it would
// show, so the level flow never depends on the art.
class UIHud : public platform::Component, public ComponentSingleton<UIHud>, public PrizeHud, public LevelHud {
  public:
    static constexpr const char* kLayout = "Prefabs/UI/UIHud";
    static constexpr const char* kGasDialogLayout = "Prefabs/UI/GasDialog";

    static UIHud* Instance() { return TryInstance(); }

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Init(int level, int coin, int key) override;
    // Builds the layout now if it is not there yet: the level's tutorials
    // point at it before Init.
    void PrepareLayout() override {
        if (mRegistered) EnsureLayout();
    }
    void SetLevel(int level);
    void SetCoin(int coin) override;
    void SetKey(int key) override;
    void RefreshProps() override { SetProp(); }
    void SetTips();
    void SetHelicopter();
    void SetProp() {
        SetTips();
        SetHelicopter();
    }
    void ClearSetTips();
    void ClearSetHelicopter();
    void ShowBtnReset() override;
    void HideBtnReset() override;
    void OpenMask() override;

    void ShowGasTime();
    void HideGasTime();
    void SetGasImageFillAmount(float f);
    void SetGasTextProgress(const std::string& text);
    void SetGasTextTime(const std::string& text);
    void GasProgressFlicker();

    void ShowBuyGasDialog();
    void HideBuyGasDialog();
    bool IsShowBuyGasDialog() const override;
    // As the fuel offer's own close button.
    void CloseBuyGasDialog();
    void ShowBuyGasDialogFinger();
    void HideBuyGasDialogFinger() override;

    void InitGuide() override { HideGuideObj(); }
    void ShowGuideObj() override;
    void HideGuideObj() override;
    // The finger taps ("Vfx_common_finger1"), presses ("..2"), drags while
    // pressed ("..3") and lets go ("..4"); other names tap.
    void PlayGuideAnim(const std::string& animName, bool loop, std::function<void()> completeAcion) override;
    void StopGuideAnim() override;
    // The finger's animation playing now; empty once stopped.
    const std::string& GuideAnim() const { return mGuideAnim; }
    // A world point as a point of the guide space (`GuideRoot`).
    glm::vec2 WorldToGuidePoint(const glm::vec3& world) override;
    void SetGuideFingerOnResetButton() override;
    glm::vec2 GuideFingerScreenPosition() const;
    bool IsGuideFingerShown() const;
    bool IsGuideFingerOnTipsBtn() const;
    bool IsGuideFingerOnHelicopterBtn() const;
    // Names of the car fingers shown ("HelicopterFinger_R", ...).
    std::vector<std::string> ShownHelicopterFingers() const;
    void SetGuideFingerPosition(glm::vec2 point) override;
    void SetGuideFingerPositionWorld(const glm::vec3& point);
    void SetGuideFingerMove(const glm::vec3& startPoint, const glm::vec3& endPoint, float time,
                            std::function<void()> completeAction) override;
    void GuideFingerMoveLine(float time);
    void UpdateGuideFingerMoveLine(float fTick);
    void StopGuideFingerMoveLine() override;
    void ShowGuideFingerToTipsBtn();
    void HideGuideFingerToTipsBtn();
    void ShowGuideFingerToHelicopterBtn();
    void HideGuideFingerToHelicopterBtn();

    void HideAllHelicopterFinger() override;
    bool IsHideAllHelicopterFinger() const override;
    void ShowHelicopterFinger(UCar* car) override;
    // The chosen car is lifted; an owned helicopter is spent only now.
    void SuccessfulUseHelicopter(UCar* car) override;
    // A press in the choice that found no colour car.
    void CancelUseHelicopter() override;
    // A helicopter item is to be spent when the car is chosen.
    bool HelicopterItemPending() const { return mHelicopterItemPending; }

    void OnClickBtnSet();
    // Every car back to its start with its line cleared, and a fresh attempt.
    void OnClickBtnReset();
    void Reset() { OnClickBtnReset(); }
    void OnClickBtnTips();
    void OnClickBtnHelicopter();
    void OnClickBtnShop();
    void OnClickBuyGas();
    void OnPrassBtnTips() {}
    void OnPrassBtnHelicopter() {}

    platform::GameObject* Layout() const { return mLayout.Get(); }
    platform::RectTransform* GuideRoot() const { return mGuideRoot.Get(); }
    platform::Button* BtnReset() const { return mBtnReset.Get(); }
    // The texts as shown (kept without a layout too).
    const std::string& LevelText() const { return mLevelText; }
    const std::string& CoinText() const { return mCoinText; }
    int Coin() const { return mCoin; }
    // Where coins fly to: the coin counter's icon (its text without one).
    platform::GameObject* CoinTarget() const;
    const std::string& GasProgressText() const { return mGasProgressText; }
    const std::string& GasTimeText() const { return mGasTimeText; }
    // Names of the HUD buttons shown right now (active in the hierarchy).
    std::vector<std::string> VisibleButtons() const;
    int ShownKeyIcons() const;

    // Picture resource paths by background number (entry 0 is number 1),
    // from the images under the layout's "MapBgs": a map's fallback picture
    // in the level browser.
    std::vector<std::string> mMapBgs;
    // The picture of a level's background number; empty when there is none.
    std::string MapBg(int backgroundNumber) const;
    static std::vector<std::string> MapBgsOf(const platform::GameObject& layout);

    int mLevel = 0;
    int mCoin = 0;
    int mKey = 0;
    bool mBtnResetShown = false;
    bool mMaskOpen = false;
    bool mBuyGasFingerShown = false;
    bool mGasTimeShown = false;
    float mGasFill = 1.f;
    int mGasFlickerCount = 0;
    bool mIsFlicker = false;

    float mMLTime = 0.f;
    glm::vec3 mMLSpoint{0.f}, mMLEpoint{0.f}, mMLV{0.f};

  private:
    // Draws what the level's rules announce on the level's bus.
    void ListenLevel();
    void StopListeningLevel();
    void EnsureLayout();
    void BindLayout(platform::GameObject& root);
    void WireButtons();
    void ApplySafeArea();
    void PlayEnterAni();
    void FlickerGraphic(platform::UiImage* image, glm::vec4 rest);
    // World point to a local point of `root` (origin at its pivot).
    glm::vec2 WorldToLocal(const glm::vec3& world, const platform::RectTransform& root);
    void PlaceAt(platform::GameObject& object, glm::vec2 local);

    bool mRegistered = false;
    std::vector<std::pair<ELevelEvent, EventListenerId>> mLevelListeners;
    bool mWired = false;
    bool mBuyGasDialogShown = false;
    bool mHelicopterItemPending = false;
    std::string mGuideAnim;
    glm::vec4 mGasFillColor{1.f}, mGasBgColor{1.f};
    std::string mLevelText, mCoinText, mGasProgressText = "100%", mGasTimeText;

    platform::Ref<platform::GameObject> mLayout, mSafeArea;
    platform::Ref<platform::Button> mBtnSet, mBtnReset, mBtnTips, mBtnHelicopter, mBtnShop, mBtnShowGas,
        mBtnMask;
    platform::Ref<platform::Text> mTextLevel, mTextCoin, mTextTipsCoin, mTextTipsNum, mTextHelicopterCoin,
        mTextHelicopterNum, mGasText_Progress, mGasText_Time;
    std::vector<platform::Ref<platform::GameObject>> mKeys;
    platform::Ref<platform::GameObject> mObjTipsCoin, mObjTipsAds, mObjTipsNum, mObjHelicopterCoin,
        mObjHelicopterAds, mObjHelicopterNum;
    platform::Ref<platform::GameObject> mObjGuide, mGuideFinger;
    platform::Ref<platform::RectTransform> mGuideRoot, mFingersRoot;
    platform::Ref<platform::GameObject> mGasSp_TimeIcon, mGasSp_NoTimeIcon, mGasTimeObj;
    platform::Ref<platform::UiImage> mGasImage_ProgressBg, mGasImage_Progress;
    platform::Ref<GasDialog> mGasDialog;
    platform::Ref<platform::GameObject> mHelicopterFinger_R, mHelicopterFinger_Y, mHelicopterFinger_B,
        mHelicopterFinger_G;
    platform::Ref<platform::GameObject> mObjBuyGasFinger, mTipsBtnGasFinger, mHelicopterBtnGasFinger;
};

}  // namespace carline
