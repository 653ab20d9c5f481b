#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/BaseUI.h"
#include "gameplay/ETRecordBreaking.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace platform

namespace carline {

// The screen after a won level: the grade as popping stars, the coins
// collected, the drawn length, a badge for a broken record, and Continue,
// Home, Again and a video that multiplies the collected coins. The layout
// is "Prefabs/UI/VictoryDialog"; its nodes are found by name. The buttons
// only take taps once the dialog has finished popping in, so a finger still
// on the screen from the last drawing cannot press one by accident.
class LeftRightMoveAdsCtl;

class VictoryDialog : public BaseUI {
  public:
    using Action = std::function<void()>;
    // Shows a rewarded video: (placement, success, fail).
    using VideoRequest = std::function<void(const std::string&, Action, Action)>;

    static constexpr const char* kLayout = "Prefabs/UI/VictoryDialog";
    static constexpr const char* kPlacementAd = "AdStarDouble";
    // The badge slides in from off the panel's right edge.
    static constexpr float kRecordFromX = 1000.f;
    // The badge ends right of the length value, clear of the longest one
    // ("99.9m"); its height follows the row.
    static constexpr float kRecordToX = 290.f;
    static constexpr float kRecordY = 215.f;
    static constexpr float kRecordSlide = 0.35f;
    static constexpr float kEntrance = 0.4f;
    static constexpr float kCountUp = 1.f;
    static constexpr float kContinueAfterCount = 0.5f;
    static constexpr float kStatsRow = 96.f;  // row pitch of the stats box
    // Coins of the win fly from the coin row to the HUD's counter.
    static constexpr int kFlyPieces = 6;
    static constexpr float kFlyFirst = 0.6f;
    static constexpr float kFlyStep = 0.1f;
    // How faint the coin video's button is once it no longer acts.
    static constexpr float kSpentAlpha = 0.55f;

    // Multiplier of the coin video: the one under the bar's arrow, or this
    // one in a layout without a bar.
    int adMultiple = 2;
    CL_JSON_FIELDS_FRIEND(VictoryDialog, adMultiple)

    void OnAwake() override;
    void OnRemove() override;

    void InitShow(const std::string& textLevel, const std::string& textScore, const std::string& textCoin,
                  const std::string& textGas, int grade, ETRecordBreaking rBreaking);
    void RatingAnimation(int grade);
    void SetBtnAction(Action continueAction, Action returnHomeAction, Action againAction);
    void OnClickContinue();
    void OnClickReturnHome();
    void OnClickAgain();
    void ClickAdBtn();
    void OnADsPlayerOver(int overCoin);
    void Close();
    // Flies up to `amount` coins to the HUD's counter: as many as it does
    // not show yet. The counter steps up as they land.
    void FlyCoins(int amount);
    // What the multiplier bar reports: kept and shown as "X{0}".
    void SetMultiple(int multiple);
    // Where the coin video comes from (the game's rewarded videos unless set).
    void SetVideoRequest(VideoRequest request) { mShowVideo = std::move(request); }

    // For the automation and tests.
    int Grade() const { return mGrade; }
    ETRecordBreaking RecordBreaking() const { return mRBreaking; }
    bool RecordShown() const;
    bool IsInteractive() const { return mInteractive && !mClosed; }
    bool IsClosed() const { return mClosed; }
    // How the coin video's button shows: "live", "disabled" (used) or "hidden".
    const char* AdButtonLook() const;
    std::string TextOf(const char* node) const;
    // Names of the buttons a tap would press now.
    std::vector<std::string> ActiveButtons() const;

    static constexpr const char* kTextLevel = "Text_level";
    static constexpr const char* kTextScore = "Text_Score";
    static constexpr const char* kTextCoin = "Text_Coin";
    static constexpr const char* kTextGas = "Text_Gas";
    static constexpr const char* kTextMultiple = "adMultipleTex";
    static constexpr const char* kBtnContinue = "Btn_Continue";
    static constexpr const char* kBtnReturnHome = "Btn_ReturnHome";
    static constexpr const char* kBtnAgain = "Btn_Again";
    static constexpr const char* kBtnAd = "Btn_ad";
    static constexpr const char* kRecord = "Imgs_Record";
    static constexpr const char* kGradeStars = "GradeStars";
    static constexpr const char* kPanel = "Panel";
    static constexpr const char* kRays = "Rays";
    static constexpr const char* kMultipleBar = "MultipleBar";
    // The multiplier bar with its caption, above the coin video.
    static constexpr const char* kMultiplierStrip = "MultiplierBar";

    LeftRightMoveAdsCtl* MultipleBar() const { return mBar.Get(); }

  private:
    void PlayEntrance();
    void ShowScoreRow(bool show);
    void LiftBelowStats(float lift);
    void WireButtons();
    int CoinValue() const;
    float RecordY() const;
    void CloseVideoGap();
    bool EnergyForNextStart(void (VictoryDialog::*button)());
    void ShowAdButtonSpent();

    platform::Ref<platform::Text> Text_level, Text_Score, Text_Coin, Text_Gas, adMultipleTex;
    platform::Ref<platform::Button> Btn_Continue, Btn_ReturnHome, Btn_Again, Btn_ad;
    platform::Ref<platform::SkeletonAnimation> mGradeSG;
    platform::Ref<platform::GameObject> Imgs_Record;
    platform::Ref<platform::CanvasGroup> mGroup;
    platform::Ref<LeftRightMoveAdsCtl> mBar;

    Action mBtnContinueAction, mBtnReturnHomeAction, mBtnAgainAction;
    VideoRequest mShowVideo;
    int mGrade = 0;
    ETRecordBreaking mRBreaking = ETRecordBreaking::e_trb_null;
    bool mInteractive = false;
    bool mClosed = false;
    bool mAdUsed = false;
    bool mAdPaid = false;
    bool mMusicLowered = false;
};

}  // namespace carline
