#pragma once

#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class Engine;
class GameObject;
class Log;
class Text;
}  // namespace platform

namespace carline {

// The home screen: settings, PLAY with the next level, the garage button
// with its marker while a car skin is affordable, the star total, and the
// showroom car behind the interface. Opening it restores the highest passed
// level from the level record, so a replay chosen after a win does not
// lower the level offered here.
class HomePage : public BaseUI {
  public:
    static constexpr const char* kLevelFormat = "Level {0}";
    static constexpr const char* kUiPrefix = "Prefabs/UI/";
    static constexpr const char* kSettingDialog = "SettingDialog";
    static constexpr const char* kSettingsComing = "Settings are coming soon!";

    // Paths below this object.
    std::string buttonSetting = "SafeArea/TopNode/BtnSetting";
    std::string buttonStartGame = "SafeArea/BottomNode/BtnStart";
    std::string buttonGarage = "SafeArea/RightSideNode/BtnGarage";
    std::string textCurrentLevel = "SafeArea/BottomNode/BtnStart/TextLevel";
    std::string mRedObj = "SafeArea/RightSideNode/BtnGarage/RedDot";
    std::string mtextStar = "SafeArea/TopNode/Stars/TextStar";
    std::string textCoin = "SafeArea/TopNode/Coins/TextCoin";

    void OnAwake() override;
    void Start() override;
    void OnRemove() override;

    // The open home screen, or null.
    static HomePage* Live() { return sLive.Get(); }

    void RefreshCurrentLevel();
    void OnClickSetting();
    void OnClickStartGame();
    void OnClickGarage();

    const std::string& LevelText() const { return mLevelText; }
    const std::string& StarText() const { return mStarText; }
    const std::string& CoinText() const { return mCoinText; }
    // Where coins fly to: the coin counter's icon (its text without one).
    platform::GameObject* CoinTarget() const;
    // The home screen of the active scene, or null.
    static HomePage* Find(platform::Engine& engine);
    bool GarageMarkShown() const;
    void RefreshCoins();

    CL_JSON_FIELDS_FRIEND(HomePage, buttonSetting, buttonStartGame, buttonGarage, textCurrentLevel, mRedObj,
                          mtextStar, textCoin)

  private:
    void SyncProgressWithLevelRecord(platform::Log& log);

    platform::Ref<platform::Text> mLevel;
    platform::Ref<platform::Text> mStar;
    platform::Ref<platform::Text> mCoin;
    platform::Ref<platform::GameObject> mRed;
    std::string mLevelText;
    std::string mStarText;
    std::string mCoinText;

    static inline platform::Ref<HomePage> sLive;
};

}  // namespace carline
