#pragma once

#include <string>

namespace carline {

// How every screen writes an amount of an item: timed items (unlimited
// fuel, unlimited energy) as the time they give, "{0} min" under two hours
// and whole hours "{0} h" from two hours on; every other item as "x{0}".
class AmountText {
  public:
    static constexpr const char* kMinutes = "{0} min";
    static constexpr const char* kHours = "{0} h";
    static constexpr const char* kCount = "x{0}";

    static std::string Duration(int minutes);
    static std::string Count(int count);
    // Minutes one unit of the item gives; 0 for an untimed item.
    static int MinutesPerUnit(int itemId);
    static bool IsTimed(int itemId);
    // `count` units of the item: a duration for a timed item, else a count.
    static std::string Of(int itemId, int count);
};

}  // namespace carline
