#pragma once

#include <string>
#include <string_view>

#include "foundation/data/ConfigClass.h"

namespace carline {

// Where a good is listed.
enum class TShopType { Fixed = 1, Activity = 2, Dynamic = 3, EnergyShop = 4 };
// How a good is paid: with coins, or by watching a rewarded video.
enum class TShopMethod { Gold = 2, AD = 3 };

// Row of the shop table. Content is a reward text; Price is shown as is and,
// for coin goods, is the number of coins to pay. Higher Sort is listed first;
// Prefab names the row layout.
struct TShop : ConfigClass {
    static constexpr std::string_view kClassName = "TShop";

    std::string Name;
    int Type = 0;
    int Method = 0;
    std::string Image;
    std::string Content;
    std::string Price;
    int Sort = 0;
    int Limit = 0;
    std::string Desc;
    std::string Prefab;

    bool IsType(TShopType type) const { return Type == static_cast<int>(type); }
    bool IsMethod(TShopMethod method) const { return Method == static_cast<int>(method); }
};
CL_CONFIG_FIELDS(TShop, Name, Type, Method, Image, Content, Price, Sort, Limit, Desc, Prefab)

}  // namespace carline
