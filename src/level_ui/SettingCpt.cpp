/*
 * Drives the settings panel: OnAwake finds the buttons and the "off" marks by name, connects the
 * taps and draws the current state. The settings themselves live in the audio, vibration and
 * consent services; a switch flips the value there and RefreshUI reads it back, so the panel holds
 * no copy that could drift. The handlers that leave the panel clear GameGlobal::GamePause and end
 * in Close, which destroys the panel's object.
 */
#include "level_ui/SettingCpt.h"

#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/ScreenLayers.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/LevelFlow.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsConsent.h"
#include "services/AudioPlayManager.h"
#include "services/VibrationController.h"
#include "services/WebPageSettings.h"

namespace carline {

namespace {

// A missing node and a node without a Button both give an empty reference, so a layout may leave a
// button out.
platform::Ref<platform::Button> FindButton(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    return platform::Ref<platform::Button>(node ? node->GetComponent<platform::Button>() : nullptr);
}

platform::Ref<platform::GameObject> FindObject(platform::GameObject& root, const char* name) {
    return platform::Ref<platform::GameObject>(root.FindDeep(name));
}

}  // namespace

void SettingCpt::OnAwake() {
    platform::GameObject& root = GetGameObject();
    buttonMusic = FindButton(root, kBtnMusic);
    buttonSound = FindButton(root, kBtnSound);
    buttonShake = FindButton(root, kBtnShake);
    buttonPrivacyPolicy = FindButton(root, kBtnPrivacyPolicy);
    buttonService = FindButton(root, kBtnService);
    buttonClose = FindButton(root, kBtnClose);
    buttonContinue = FindButton(root, kBtnContinue);
    buttonReturnHome = FindButton(root, kBtnReturnHome);
    buttonReset = FindButton(root, kBtnReset);
    buttonAnalytics = FindButton(root, kBtnAnalytics);
    objMusicClose = FindObject(root, kMusicClose);
    objSoundClose = FindObject(root, kSoundClose);
    objShakeClose = FindObject(root, kShakeClose);
    objAnalyticsClose = FindObject(root, kAnalyticsClose);

    // Handlers look the panel up again: a tap can land after it is gone.
    platform::Ref<SettingCpt> me(this);
    // The mClosed test drops a second tap that arrives after Close while the panel can still be
    // looked up, so leaving or resetting does not run twice.
    auto wire = [me](const platform::Ref<platform::Button>& button, void (SettingCpt::*fn)()) {
        AddClickListener(button.Get(), [me, fn] {
            if (SettingCpt* s = me.Get(); s && !s->mClosed) (s->*fn)();
        });
    };
    wire(buttonMusic, &SettingCpt::OnClickMusic);
    wire(buttonSound, &SettingCpt::OnClickSound);
    wire(buttonShake, &SettingCpt::OnClickShake);
    wire(buttonAnalytics, &SettingCpt::OnClickAnalytics);
    wire(buttonPrivacyPolicy, &SettingCpt::OnClickPrivacyPolicy);
    wire(buttonService, &SettingCpt::OnClickService);
    // Continue and Close share one handler: both simply resume the level.
    wire(buttonContinue, &SettingCpt::OnClickClose);
    wire(buttonClose, &SettingCpt::OnClickClose);
    wire(buttonReturnHome, &SettingCpt::OnClickReturnHome);
    wire(buttonReset, &SettingCpt::OnClickReset);
    RefreshUI();
}

// The marks show that a setting is off, hence the negations. A mark the layout lacks is skipped.
void SettingCpt::RefreshUI() {
    AudioPlayManager& audio = AudioPlayManager::Instance();
    if (platform::GameObject* o = objMusicClose.Get()) o->SetActive(!audio.MusicStatus());
    if (platform::GameObject* o = objSoundClose.Get()) o->SetActive(!audio.SoundStatus());
    if (platform::GameObject* o = objShakeClose.Get()) o->SetActive(!VibrationController::I().Active());
    if (platform::GameObject* o = objAnalyticsClose.Get()) o->SetActive(!AnalyticsConsent::IsAllowed());
}

void SettingCpt::OnClickMusic() {
    AudioPlayManager& audio = AudioPlayManager::Instance();
    audio.SetMusicStatus(!audio.MusicStatus());
    RefreshUI();
    // Read after the flip, so this is the new state: switching on resumes the main track by name,
    // switching off pauses.
    if (audio.MusicStatus())
        audio.ResumeMusic(kMainMusic);
    else
        audio.PauseMusic();
}

void SettingCpt::OnClickSound() {
    AudioPlayManager& audio = AudioPlayManager::Instance();
    audio.SetSoundStatus(!audio.SoundStatus());
    RefreshUI();
}

void SettingCpt::OnClickShake() {
    VibrationController& haptics = VibrationController::I();
    haptics.SetActive(!haptics.Active());
    RefreshUI();
    // The player feels what was just switched on.
    VibrationController::ImpactL();
}

void SettingCpt::OnClickAnalytics() {
    // Consent is flipped from what the service reports, the same value that RefreshUI then shows.
    AnalyticsConsent::Set(!AnalyticsConsent::IsAllowed());
    RefreshUI();
}

void SettingCpt::OnClickPrivacyPolicy() {
    OpenPage(WebPageSettings::Instance().PrivacyPolicyUrl);
}

void SettingCpt::OnClickService() {
    OpenPage(WebPageSettings::Instance().TermsOfServiceUrl);
}

// Without a browser the tap would do nothing visible: the player is given
// the address to open elsewhere.
void SettingCpt::OpenPage(const std::string& url) {
    if (WebPageSettings::Instance().Open(url)) return;
    // Without its scheme the address still opens and fits the toast's width.
    std::string shown = url;
    for (const char* scheme : {"https://", "http://"})
        if (shown.starts_with(scheme)) shown.erase(0, std::string_view(scheme).size());
    // An empty url gets the tip without a placeholder, so the argument goes unused there.
    ScreenLayers::ShowToast(url.empty() ? kNoPageTip : kNoBrowserTip, {shown});
}

void SettingCpt::OnClickClose() {
    GameGlobal::GamePause = false;
    Close();
}

void SettingCpt::OnClickReturnHome() {
    // The pause is lifted and the panel closed before the level is left, so the home screen does
    // not start with GamePause set. ExitLevel comes before ReturnHome, while there is still a
    // level to leave.
    GameGlobal::GamePause = false;
    Close();
    LevelManager::Instance().ExitLevel();
    LevelFlow::ReturnHome();
}

void SettingCpt::OnClickReset() {
    GameGlobal::GamePause = false;
    // Without a HUD there is nothing to reset, but the pause still ends and the panel still
    // closes.
    if (UIHud* hud = UIHud::Instance()) hud->Reset();
    Close();
}

void SettingCpt::Close() {
    // The flag is set before Destroy, so repeated calls destroy the object once and IsClosed is
    // true at once.
    if (mClosed) return;
    mClosed = true;
    platform::Engine::Destroy(GetGameObject());
}

}  // namespace carline
