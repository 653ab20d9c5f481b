#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace carline {

// The one road to a rewarded video for the game's offers: the analytics
// around it, the "Ads Loading." toast and the split into success and
// failure. The global manager is the road; offers below it find it here.
class RewardVideoRoad {
  public:
    virtual ~RewardVideoRoad() = default;
    virtual bool IsHaveRewardVideo() const = 0;
    virtual void ShowRewardVideo(const std::string& placement, std::function<void()> successCallback,
                                 std::function<void()> failCallback) = 0;

    // The road on a root object of either scene, or null before start-up.
    static RewardVideoRoad* Find(platform::Engine& engine);
};

}  // namespace carline
