#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/Singleton.h"

namespace carline {

// The game's side of rewarded videos, between the offers and
// AdvertisingProxy. An offer is granted only when the close status is
// "succ". Holds nothing but the impression callback; the pending close
// callback lives in AdvertisingProxy, so a second show before the first
// video closes replaces the first one's callback.
class AdManager : public Singleton<AdManager> {
  public:
    // One rewarded-video impression as the SDK reports it; Value is in
    // millionths of the currency unit.
    struct AdImpressionData {
        std::string AdsType;
        std::string Mediation;
        std::string AdUnit;
        float Value = 0.f;
        std::string Precision;
        std::string Placement;
        std::string CurrencyCode;

        // Fields that are missing or of another type keep their defaults;
        // false when the text is not a JSON object.
        static bool Parse(std::string_view text, AdImpressionData& out);
    };

    using FinishCallback = std::function<void(const std::string& status)>;

    static constexpr const char* kSucceeded = "succ";

    // Set by the global manager to report each impression.
    std::function<void(const AdImpressionData&)> TrackRewardAdCallback;

    // Start-up: listens to the SDK's loaded and impression messages. Once.
    void Init();
    // Asks the SDK afresh on every call.
    bool bRewardedVideoOk() const;
    // Shows a video when one is ready; otherwise does nothing and
    // `finishCallback` is never called. It gets the close status.
    void ShowRewardedVideo(FinishCallback finishCallback, const std::string& placement);
    void SetCrashlyticsResponseID(const std::string& responseID, const std::string& type);

    static bool IsSuccess(std::string_view status) { return status == kSucceeded; }

  private:
    void DebugLog(std::string_view operation, std::string_view message) const;

    bool mInitialized = false;
};

}  // namespace carline
