#pragma once

#include <string>

#include "app/data/TTurntable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// One slot of the lucky wheel: an item picture with or without its count,
// a key, or a fuel can with the time of fuel it grants.
class TurntableRewardUI : public platform::Component {
  public:
    static constexpr const char* kSpritePrefix = "Shop/";
    static constexpr int kFuelFontSize = 30;

    void Awake() override;
    void RefreshUI(const TTurntable& row, int orderIndex);

    platform::Ref<platform::UiImage> imageReward;
    platform::Ref<platform::Text> textCount;
    platform::Ref<platform::GameObject> nodeProp, nodeGameKey, nodeOil;
    TTurntable rewardData;
    int orderIndex = 0;
};

}  // namespace carline
