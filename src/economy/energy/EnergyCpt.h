#pragma once

#include <string>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class Text;
class GameObject;
}  // namespace platform

namespace carline {

class EnergyHelper;

// The energy widget: the count (or the unlimited badge), the countdown to the
// next point or to the end of unlimited energy, and the "+" button that opens
// the energy offers while energy is short. A tap anywhere on it says what
// energy is, or opens the offers while it is short; the first time levels
// cost energy it says so once. Redrawn every frame.
class EnergyCpt : public BaseUI {
  public:
    static constexpr const char* kFull = "FULL";
    static constexpr const char* kEndless = "FREE";
    // Beyond this many seconds a countdown reads FULL.
    static constexpr long long kLongestCountdown = 216000;
    static constexpr const char* kLockedTip =
        "Energy is free until you pass level {0}. Then each level costs 1 energy.";
    static constexpr const char* kUnlimitedTip = "Unlimited energy for {0}. Then each level costs 1 energy.";
    static constexpr const char* kFullTip = "Energy is full: {0} of {1}. Each level costs 1 energy.";
    static constexpr const char* kCostsBeginTip = "Each level now costs 1 energy. It refills over time.";

    // Paths below this object.
    std::string textCount = "Number/TextCount";
    std::string textTime = "TextTime";
    std::string buttonMore = "BtnMore";
    std::string buttonInfo = "BtnInfo";
    std::string objNumber = "Number";
    std::string objUnLimit = "UnLimit";

    void OnAwake() override;
    void Update(float dt) override;

    void Refresh();
    void OnClickMore();
    void OnClickInfo();
    static std::string FormatSeconds(long long seconds);

    platform::Ref<platform::Text> mTextCount;
    platform::Ref<platform::Text> mTextTime;
    platform::Ref<platform::Button> mButtonMore;
    platform::Ref<platform::Button> mButtonInfo;
    platform::Ref<platform::GameObject> mObjButtonMore;
    platform::Ref<platform::GameObject> mObjNumber;
    platform::Ref<platform::GameObject> mObjUnLimit;

    CL_JSON_FIELDS_FRIEND(EnergyCpt, textCount, textTime, buttonMore, buttonInfo, objNumber, objUnLimit)

  private:
    // Once energy costs begin after free levels, says so one time.
    void TellCostsBegin();
};

}  // namespace carline
