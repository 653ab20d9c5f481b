#pragma once

#include <string>

#include "app/core/BaseUI.h"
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
// the energy offers while energy is short. Redrawn every frame.
class EnergyCpt : public BaseUI {
  public:
    static constexpr const char* kFull = "FULL";
    static constexpr const char* kEndless = "FREE";
    // Beyond this many seconds a countdown reads FULL.
    static constexpr long long kLongestCountdown = 216000;

    // Paths below this object.
    std::string textCount = "Number/TextCount";
    std::string textTime = "TextTime";
    std::string buttonMore = "BtnMore";
    std::string objNumber = "Number";
    std::string objUnLimit = "UnLimit";

    void OnAwake() override;
    void Update(float dt) override;

    void Refresh();
    void OnClickMore();
    static std::string FormatSeconds(long long seconds);

    platform::Ref<platform::Text> mTextCount;
    platform::Ref<platform::Text> mTextTime;
    platform::Ref<platform::Button> mButtonMore;
    platform::Ref<platform::GameObject> mObjButtonMore;
    platform::Ref<platform::GameObject> mObjNumber;
    platform::Ref<platform::GameObject> mObjUnLimit;

    CL_JSON_FIELDS_FRIEND(EnergyCpt, textCount, textTime, buttonMore, objNumber, objUnLimit)
};

}  // namespace carline
