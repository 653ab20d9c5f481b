#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "economy/PrizeHud.h"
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
class UIHud : public platform::Component, public PrizeHud {
  public:
    static constexpr const char* kLayout = "Prefabs/UI/UIHud";
    static constexpr const char* kGasDialogLayout = "Prefabs/UI/GasDialog";

    static UIHud* Instance() { return m_instance; }

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Init(int level, int coin, int key);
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
    void ShowBtnReset();
    void HideBtnReset();
    void OpenMask();

    void ShowGasTime();
    void HideGasTime();
    void SetGasImageFillAmount(float f);
    void SetGasTextProgress(const std::string& text);
    void SetGasTextTime(const std::string& text);
    void GasProgressFlicker();

    void ShowBuyGasDialog();
    void HideBuyGasDialog();
    bool IsShowBuyGasDialog() const;
    void ShowBuyGasDialogFinger();
    void HideBuyGasDialogFinger();

    void InitGuide() { HideGuideObj(); }
    void ShowGuideObj();
    void HideGuideObj();
    // The shape-drawn finger has one tap animation, played for every name.
    void PlayGuideAnim(const std::string& animName, bool loop, std::function<void()> completeAcion);
    void StopGuideAnim();
    void SetGuideFingerPosition(glm::vec2 point);
    void SetGuideFingerPositionWorld(const glm::vec3& point);
    void SetGuideFingerMove(const glm::vec3& startPoint, const glm::vec3& endPoint, float time,
                            std::function<void()> completeAction);
    void GuideFingerMoveLine(float time);
    void UpdateGuideFingerMoveLine(float fTick);
    void StopGuideFingerMoveLine();
    void ShowGuideFingerToTipsBtn();
    void HideGuideFingerToTipsBtn();
    void ShowGuideFingerToHelicopterBtn();
    void HideGuideFingerToHelicopterBtn();

    void HideAllHelicopterFinger();
    bool IsHideAllHelicopterFinger() const;
    void ShowHelicopterFinger(UCar* car);
    void SuccessfulUseHelicopter(UCar* car);
    void CancelUseHelicopter() {}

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
    bool mTipsHidden = false;
    float mGasFill = 1.f;
    int mGasFlickerCount = 0;
    bool mIsFlicker = false;

    float mMLTime = 0.f;
    glm::vec3 mMLSpoint{0.f}, mMLEpoint{0.f}, mMLV{0.f};

  private:
    void EnsureLayout();
    void BindLayout(platform::GameObject& root);
    void WireButtons();
    void ApplySafeArea();
    void PlayEnterAni();
    void FlickerGraphic(platform::UiImage* image, glm::vec4 rest);
    // World point to a local point of `root` (origin at its pivot).
    glm::vec2 WorldToLocal(const glm::vec3& world, const platform::RectTransform& root);
    void PlaceAt(platform::GameObject& object, glm::vec2 local);

    static inline UIHud* m_instance = nullptr;
    bool mRegistered = false;
    bool mWired = false;
    bool mBuyGasDialogShown = false;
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
