#pragma once

#include <string>

#include "app/core/BaseUI.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace carline {

// The settings panel: switches for music, sound effects, vibration and analytics, the
// privacy-policy and terms pages, and in a level continue, reset and home.
// It serves the pause dialog and the home screen's "SettingDialog"; the
// layout decides which of its buttons exist, and it finds them by name.
// Every way out clears the level's pause.
class SettingCpt : public BaseUI {
  public:
    static constexpr const char* kMainMusic = "Bgm_main";

    static constexpr const char* kBtnMusic = "BtnMusic";
    static constexpr const char* kBtnSound = "BtnSound";
    static constexpr const char* kBtnShake = "BtnShake";
    static constexpr const char* kBtnPrivacyPolicy = "BtnPrivacyPolicy";
    static constexpr const char* kBtnService = "BtnService";
    static constexpr const char* kBtnClose = "BtnClose";
    static constexpr const char* kBtnContinue = "BtnContinue";
    static constexpr const char* kBtnReturnHome = "BtnReturnHome";
    static constexpr const char* kBtnReset = "BtnReset";
    static constexpr const char* kMusicClose = "MusicClose";
    static constexpr const char* kSoundClose = "SoundClose";
    static constexpr const char* kShakeClose = "ShakeClose";
    static constexpr const char* kBtnAnalytics = "BtnAnalytics";
    static constexpr const char* kAnalyticsClose = "AnalyticsClose";
    static constexpr const char* kNoBrowserTip = "No browser could open the page:\n{0}";
    static constexpr const char* kNoPageTip = "This page is not available";

    void OnAwake() override;

    void RefreshUI();
    void OnClickMusic();
    void OnClickSound();
    void OnClickShake();
    void OnClickAnalytics();
    void OnClickPrivacyPolicy();
    void OnClickService();
    void OnClickReturnHome();
    void OnClickClose();
    void ClickClose() { OnClickClose(); }
    void OnClickReset();

    bool IsClosed() const { return mClosed; }

  private:
    void OpenPage(const std::string& url);
    void Close();

    platform::Ref<platform::Button> buttonMusic, buttonSound, buttonShake, buttonPrivacyPolicy, buttonService,
        buttonClose, buttonContinue, buttonReturnHome, buttonReset, buttonAnalytics;
    platform::Ref<platform::GameObject> objMusicClose, objSoundClose, objShakeClose, objAnalyticsClose;
    bool mClosed = false;
};

}  // namespace carline
