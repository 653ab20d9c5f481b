#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace carline {

// What the SDK reports when a rewarded video closes. "succ" in Status means
// the player earned the reward.
struct AdResponseConfig {
    std::string Placement;
    std::string Status;
    std::string Mediation;

    // Reads the close message's JSON text; a field that is missing or not a
    // string stays empty. False when the text is not a JSON object.
    static bool Parse(std::string_view text, AdResponseConfig& out);
};

// The ad mediation service: rewarded videos only. One close callback is
// pending at a time; a new show replaces it. Its receiver object
// "AdvertisingProxy" takes "OnRewardAdLoaded" (response id),
// "OnRewardAdClose" (AdResponseConfig JSON) and "OnRewardAdImpression"
// (impression JSON). The init keys come from the Android record of the
// setting resource "AdmobAdSetting".
class AdvertisingProxy {
  public:
    using TextCallback = std::function<void(const std::string&)>;

    static constexpr const char* kClass = "com.carline.sdk.Advertising";
    static constexpr const char* kReceiver = "AdvertisingProxy";
    static constexpr const char* kSetting = "AdmobAdSetting";
    static constexpr const char* kSucceeded = "succ";

    static void Initialize(const std::string& mediation);
    static bool IsReadyRewardAd();
    static void ShowRewardAds(TextCallback callback, const std::string& placement);
    // A video was shown and its close has not come back yet.
    static bool IsShowingRewardAd(platform::Engine& engine);
    static void RegisterRewardListener(TextCallback onLoaded, TextCallback onImpression);

    // The receiver's handler.
    static void OnMessage(std::string_view method, std::string_view payload);
};

}  // namespace carline
