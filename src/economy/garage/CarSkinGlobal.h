#pragma once

namespace carline {

// The garage's tuning: how many skins there are, how the home car turns,
// what the garage asks and how its highlight run is timed. The gameplay's
// constant table repeats them under the same names.
struct CarSkinGlobal {
    static constexpr int CarSkinTotalCount = 9;
    static constexpr float HomeShowsRotSpeed = 20.f;
    static constexpr int BuyCarSkinInitCoin = 500;
    static constexpr int BuyCarSkinAddCoin = 1000;
    static constexpr int WLTotalNumbers = 20;
    static constexpr float WLInitTime = 0.05f;
    static constexpr float WLAddTime = 0.01f;
};

}  // namespace carline
