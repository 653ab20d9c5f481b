#pragma once

#include <string>

#include "economy/shop/ShopItemCpt.h"

namespace carline {

// The coin video: free coins for a rewarded video a few times in a row
// (every video watched to the end anywhere in the game counts), then a
// cool-down with its timer before it offers again. When other videos used
// up the count, it shows as claimed until the count starts again the next day.
class ShopItemWatchVideo : public ShopItemCpt {
  public:
    static constexpr const char* kPlacement = "AdGold";
    static constexpr const char* kClaimedTip = "Come back tomorrow for more free coins!";
    static constexpr const char* kCoolDownTip = "More free coins soon!";

    std::string objShowCount = "Root/BtnBuy/ShowCount";
    std::string objClaim = "Root/BtnBuy/Claim";
    std::string objTimer = "Root/BtnBuy/Timer";
    std::string textTimer = "Root/BtnBuy/Timer/TextTimer";

    ShopItemWatchVideo() { textPrice = "Root/BtnBuy/ShowCount/TextPrice"; }

    void RefreshUI() override;
    void OnClickPurchase() override;
    void Update(float dt) override;
    const char* Kind() const override { return "video"; }

    // Whole days as hours and minutes, else hours, minutes and seconds, or
    // minutes and seconds; never below zero.
    static std::string FormatSeconds(long long seconds);
    // Videos watched to the end today, and how many the good allows.
    static int WatchedCount();
    static int Limit();
    // Seconds until the cool-down ends; zero or less when it is over.
    static long long CoolDownLeft();

    // "offer", "claim" or "timer": what the row shows now.
    std::string State() const;
    const std::string& TimerText() const { return mTimerText; }

    CL_JSON_FIELDS_FRIEND(ShopItemWatchVideo, imageIcon, textGoldCount, buttonPurchase, textPrice, objRoot,
                          objGoldNode, objShowCount, objClaim, objTimer, textTimer)

  private:
    void Show(platform::GameObject* node, bool shown) const;
    platform::GameObject* Node(const std::string& path) const;

    std::string mTimerText;
};

}  // namespace carline
