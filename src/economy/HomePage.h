#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class Log;
class Text;
}  // namespace platform

namespace carline {

// The home screen: the next level to play and the button that starts it.
// Opening it restores the highest passed level from the level record, so a
// replay chosen after a win does not lower the level offered here.
class HomePage : public platform::Component {
  public:
    static constexpr const char* kLevelFormat = "Level {0}";

    // Paths below this object.
    std::string buttonStartGame = "SafeArea/BtnStart";
    std::string textCurrentLevel = "SafeArea/LevelBadge/TextLevel";

    void Awake() override;
    void Start() override;

    void RefreshCurrentLevel();
    void OnClickStartGame();
    const std::string& LevelText() const { return mLevelText; }

    CL_JSON_FIELDS_FRIEND(HomePage, buttonStartGame, textCurrentLevel)

  private:
    void SyncProgressWithLevelRecord(platform::Log& log);

    platform::Ref<platform::Button> mStart;
    platform::Ref<platform::Text> mLevel;
    std::string mLevelText;
};

}  // namespace carline
